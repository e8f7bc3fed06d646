#pragma once

#include "records/RecordManager.h"

// "合同收付款管理": the money lines of every contract the operator may see (action 209).
class TfrmShouKuanMan : public RecordManager {
    Q_OBJECT
public:
    explicit TfrmShouKuanMan(QWidget* parent = nullptr);

    // Creates the manager, places it over the main window, shows it modally and frees it.
    static void Execute(QWidget* parent = nullptr);

protected:
    void openEditor(int mode) override;
};
