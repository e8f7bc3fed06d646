#pragma once

#include <functional>

class QDialog;

// Every modal dialog of the grid and report services is shown through here, so a test
// can play the user's part on the real dialog instead of blocking on exec().
using DialogRunner = std::function<int(QDialog*)>;

// Shows the dialog modally (exec) or hands it to the installed runner; its result.
int RunDialog(QDialog* dialog);
// Installs a runner; returns the previous one (an empty runner restores exec()).
DialogRunner setDialogRunner(DialogRunner runner);
