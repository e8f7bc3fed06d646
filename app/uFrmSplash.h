#pragma once

#include <QWidget>

class QLabel;

// The start-up window: a borderless picture centred on the screen with one status line.
class TfrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget* parent = nullptr);

    // Shows a progress text at once (nothing else is processed during start-up).
    void setStatus(const QString& text);
    QString status() const;

    QLabel* Label1;

protected:
    void paintEvent(QPaintEvent* event) override;
};
