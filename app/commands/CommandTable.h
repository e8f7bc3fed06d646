#pragma once

#include <QList>
#include <functional>
#include <map>

class QWidget;
class RecordSet;

// What a command needs from the window that runs it, so that a feature's command does
// not reach into the main window: a window to open its own on, the contract list with
// its current contract, and the list read again or moved to a contract afterwards.
class CommandHost {
public:
    virtual ~CommandHost() = default;
    virtual QWidget* hostWindow() = 0;
    // The main contract list (its current row is the current contract); may be closed.
    virtual RecordSet* contractList() = 0;
    // Reads the list again as it stands (filters, sort), keeping the current contract.
    virtual void refreshContracts() = 0;
    // Moves the list to the contract with that key; false when it is not in the list.
    virtual bool locateContract(qint64 contractId) = 0;
};

using CommandHandler = std::function<void(CommandHost&)>;

// The handlers of the main window's commands by their code (the permission code). The
// window keeps each command's caption, icon and shortcut in its action table; a feature
// registers what its commands do, in its own folder (registerXxxCommands), and the shell
// lists the features once (shell/FeatureCommands.cpp). A command with no handler stays
// greyed.
class CommandTable {
public:
    void add(int code, CommandHandler handler);
    // Null when nothing is registered for the code.
    const CommandHandler* find(int code) const;
    QList<int> codes() const;

private:
    std::map<int, CommandHandler> handlers_;
};
