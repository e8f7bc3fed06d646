#pragma once

#include <QObject>
#include <QString>

// The steps after a correct password: the operator globals from OperList (admin holds
// every right and sees all contracts), Config.ini's last operator and the settings stored
// in the database; then operatorChanged, so that the windows follow the new rights.
void ApplyLogin(const QString& operatorText);

// What the session tells the windows that show the operator or follow the rights.
class SessionEvents : public QObject {
    Q_OBJECT
signals:
    // An operator has logged in; the operator globals hold the new one.
    void operatorChanged();
};

// The one instance, living as long as the program.
SessionEvents& sessionEvents();
