/*
 * Four tool buttons step the given RecordSet to its first, prior, next or last row. Each click
 * calls moveTo with an index, which moves the records, refreshes which buttons are enabled and
 * emits moved(). The set's afterScroll and didReset signals also refresh the buttons, so they stay
 * right when the records move by other means.
 */
#include "app/widgets/DBNavigator.h"

#include "platform/db/RecordSet.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

DBNavigator::DBNavigator(RecordSet* records, QWidget* parent) : QWidget(parent), records_(records)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto button = [this, layout](const char* name, QStyle::StandardPixmap icon, const QString& text) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setIcon(style()->standardIcon(icon));
        b->setToolTip(text);
        b->setAccessibleName(text);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(false);
        layout->addWidget(b);
        return b;
    };
    nbFirst = button("nbFirst", QStyle::SP_MediaSkipBackward, QStringLiteral("第一条"));
    nbPrior = button("nbPrior", QStyle::SP_MediaSeekBackward, QStringLiteral("上一条"));
    nbNext = button("nbNext", QStyle::SP_MediaSeekForward, QStringLiteral("下一条"));
    nbLast = button("nbLast", QStyle::SP_MediaSkipForward, QStringLiteral("最后一条"));
    connect(nbFirst, &QToolButton::clicked, this, [this] { moveTo(0); });
    connect(nbPrior, &QToolButton::clicked, this, [this] { moveTo(1); });
    connect(nbNext, &QToolButton::clicked, this, [this] { moveTo(2); });
    connect(nbLast, &QToolButton::clicked, this, [this] { moveTo(3); });
    // A null record set is accepted: nothing is connected, and updateButtons then turns every
    // button off.
    if (records_) {
        connect(records_, &RecordSet::afterScroll, this, &DBNavigator::updateButtons);
        connect(records_, &RecordSet::didReset, this, &DBNavigator::updateButtons);
    }
    updateButtons();
}

void DBNavigator::updateButtons()
{
    // With 5 rows at row 0, last is 4, so first and prior are off and next and last are on. At row
    // 4 only first and prior are on. Without a set, row and last are -1 and all four are off.
    const int row = records_ ? records_->currentRow() : -1;
    const int last = records_ ? records_->rowCount() - 1 : -1;
    nbFirst->setEnabled(row > 0);
    nbPrior->setEnabled(row > 0);
    nbNext->setEnabled(row >= 0 && row < last);
    nbLast->setEnabled(row >= 0 && row < last);
}

void DBNavigator::moveTo(int button)
{
    // With no set or no rows nothing moves, the buttons are not refreshed and moved() is not sent.
    if (!records_ || records_->isEmpty()) return;
    switch (button) {
    case 0: records_->first(); break;
    case 1: records_->prior(); break;
    case 2: records_->next(); break;
    default: records_->last(); break;
    }
    updateButtons();
    emit moved();
}
