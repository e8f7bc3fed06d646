/*
 * Sends every message through one installed sink, and falls back to a sink that prints to stderr;
 * ShowSaveFailure chooses the text to show by the error's dynamic type.
 */
#include "platform/Messages.h"

#include "platform/db/TextWidths.h"

#include <cstdio>

namespace {

class StderrSink final : public MessageSink {
public:
    int show(const QString& text, int kind) override
    {
        std::fprintf(stderr, "[%d] %s\n", kind, text.toLocal8Bit().constData());
        // A question gets 2, the "否" or Cancel answer, so callers with no user to ask take the
        // declining path.
        return IsQuestion(kind) ? 2 : 0;
    }
};

StderrSink stderrSink;
MessageSink* current = &stderrSink;

}  // namespace

int ShowMess(const QString& text, int kind)
{
    return current->show(text, kind);
}

MessageSink* setMessageSink(MessageSink* sink)
{
    MessageSink* previous = current;
    // A null sink brings back the stderr sink, so current is never null.
    current = sink ? sink : &stderrSink;
    return previous;
}

MessageSink* messageSink()
{
    return current;
}

void ShowSaveFailure(const DbError& error, const QString& text, int kind)
{
    if (dynamic_cast<const FieldTooLong*>(&error)) ShowMess(error.message(), MessWarning);
    else ShowMess(text, kind);
}
