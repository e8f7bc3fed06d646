/*
 * Maps a statistics command number to its window, then places it and runs it modally. The
 * unique_ptr frees the window when the function returns; any other number returns false without
 * creating anything.
 */
#include "stats/StatWindows.h"

#include "app/grid/DialogRunner.h"
#include "platform/ui/FormPlacement.h"
#include "stats/uFrmCltStatCx.h"
#include "stats/uFrmZLfxTJ.h"

#include <memory>

bool OpenStatistics(int command, QWidget* parent)
{
    std::unique_ptr<QDialog> form;
    switch (command) {
    case 401: form = std::make_unique<TfrmCltStatCx>(parent); break;
    case 403: form = std::make_unique<TfrmSKdetailTJ>(parent); break;
    case 404: form = std::make_unique<TfrmSKtotalTJ>(parent); break;
    case 405: form = std::make_unique<TfrmKHSKtotalTJ>(parent); break;
    case 406: form = std::make_unique<TfrmZXdetailTJ>(parent); break;
    case 407: form = std::make_unique<TfrmTXdetailTJ>(parent); break;
    case 408: form = std::make_unique<TfrmBGdetailTJ>(parent); break;
    case 409: form = std::make_unique<TfrmZLfxTJ>(parent); break;
    // No window is built, placed or run for an unknown command.
    default: return false;
    }
    DispFormPos(form.get(), 0);
    RunDialog(form.get());
    return true;
}
