/*
 * Routes every modal dialog through one function-local runner, so a test can replace exec() and
 * later restore the previous runner.
 */
#include "app/grid/DialogRunner.h"

#include <QDialog>

namespace {
DialogRunner& current()
{
    static DialogRunner runner;
    return runner;
}
}  // namespace

int RunDialog(QDialog* dialog)
{
    if (current()) return current()(dialog);
    return dialog->exec();
}

DialogRunner setDialogRunner(DialogRunner runner)
{
    DialogRunner previous = std::move(current());
    current() = std::move(runner);
    return previous;
}
