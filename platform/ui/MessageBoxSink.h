#pragma once

#include "platform/Messages.h"

// ShowMess as a modal message box with Chinese buttons, titled with the program's name.
class MessageBoxSink final : public MessageSink {
public:
    int show(const QString& text, int kind) override;
};
