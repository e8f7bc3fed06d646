#pragma once

#include <QWidget>

class QToolButton;
class RecordSet;

// The record navigator of the editors: first, prior, next and last over the editor's
// list. It only moves the list; the editor reloads its boxes on moved().
class DBNavigator : public QWidget {
    Q_OBJECT
public:
    explicit DBNavigator(RecordSet* records, QWidget* parent = nullptr);

    QToolButton* nbFirst;
    QToolButton* nbPrior;
    QToolButton* nbNext;
    QToolButton* nbLast;

    // Buttons that cannot move are off.
    void updateButtons();
    // What a click on button 0 first, 1 prior, 2 next or 3 last does.
    void moveTo(int button);

signals:
    void moved();

private:
    RecordSet* records_;
};
