#pragma once

#include <QString>
#include <stdexcept>

// A failed database operation: what was attempted, the statement and the driver's text.
class DbError : public std::runtime_error {
public:
    DbError(const QString& message, const QString& statement = {})
        : std::runtime_error(message.toStdString()), message_(message), statement_(statement) {}

    const QString& message() const { return message_; }
    const QString& statement() const { return statement_; }

private:
    QString message_;
    QString statement_;
};

// A read of rows that its watcher abandoned (the user stopped a long list).
class FetchAbandoned : public DbError {
public:
    using DbError::DbError;
};
