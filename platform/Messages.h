#pragma once

#include <QString>

// The message kinds of ShowMess.
enum MessKind { MessInfo = 0, MessQuestion = 1, MessWarning = 2, MessError = 3, MessConfirm = 4 };

// Whether a kind asks something (and so returns an answer).
inline bool IsQuestion(int kind) { return kind == MessQuestion || kind == MessConfirm; }

// Where messages go. The program installs a message box; tests install a scripted sink.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    // Shows text; for a question (kinds 1 and 4) returns 1 (yes, OK) or 2 (no, Cancel),
    // otherwise 0.
    virtual int show(const QString& text, int kind) = 0;
};

// Shows text with its kind (0 information, 1 question, 2 warning, 3 error); a question
// returns 1 for "是" and 2 for "否". Kind 4 is the system's own confirmation, captioned
// "系统提示" with "确定" (1) and "取消" (2).
int ShowMess(const QString& text, int kind);

class DbError;
// Tells why a save failed: a text too long for its field by the message that names the
// field (a warning: the user can shorten it and save again); any other failure by the
// window's own text with its kind.
void ShowSaveFailure(const DbError& error, const QString& text, int kind = MessError);

// Installs a sink; returns the previous one. Without one, messages go to stderr and
// questions are answered "否".
MessageSink* setMessageSink(MessageSink* sink);
MessageSink* messageSink();
