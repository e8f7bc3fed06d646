/*
 * Keeps handlers in a map keyed by code. Adding for a code that already has one replaces it, and
 * codes() lists codes in ascending order.
 */
#include "app/commands/CommandTable.h"

void CommandTable::add(int code, CommandHandler handler)
{
    handlers_[code] = std::move(handler);
}

const CommandHandler* CommandTable::find(int code) const
{
    const auto it = handlers_.find(code);
    return it == handlers_.end() ? nullptr : &it->second;
}

QList<int> CommandTable::codes() const
{
    QList<int> out;
    for (const auto& [code, handler] : handlers_) out << code;
    return out;
}
