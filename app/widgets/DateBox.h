#pragma once

#include <QDate>
#include <QDateEdit>

// The date box of every editor and filter: a calendar pop-up, "yyyy-MM-dd", and no date
// before 1901-08-14, which would be stored but read back as unset and so be lost.
class DateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);

    // The first date a box takes.
    static QDate firstDate();
};
