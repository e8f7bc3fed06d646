/*
 * Receipts manager: a RecordManager over the receipt kind. Adding and changing open a
 * TfrmShouKuanEdit1 on the manager's QryTable, made on the stack and destroyed when EditRecord
 * returns.
 */
#include "records/ufrmShouKuanMan.h"

#include "app/grid/DialogRunner.h"
#include "platform/ui/FormPlacement.h"
#include "records/ReceiptKind.h"
#include "records/ufrmShouKuanEdit1.h"

TfrmShouKuanMan::TfrmShouKuanMan(QWidget* parent) : RecordManager(Receipts::kind(), parent)
{
    setObjectName(QStringLiteral("frmShouKuanMan"));
}

void TfrmShouKuanMan::Execute(QWidget* parent)
{
    TfrmShouKuanMan form(parent);
    DispFormPos(&form, 2);
    RunDialog(&form);
}

void TfrmShouKuanMan::openEditor(int mode)
{
    TfrmShouKuanEdit1 editor(QryTable, this);
    DispFormPos(&editor, 1);
    editor.EditRecord(mode);
}
