#pragma once

#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <optional>

// The value list of the list windows: a two-column list (key, value) whose first row is
// "全部" with the key "0", then one row per value with its 1-based position as key. The
// chosen row filters the list; "全部" filters nothing.
class ValueList : public QTableWidget {
    Q_OBJECT
public:
    explicit ValueList(QWidget* parent = nullptr);

    // Replaces the rows; the title stands over the values. "全部" is chosen afterwards,
    // without valueChosen.
    void fill(const QString& title, const QStringList& values);
    // The row "全部" alone, chosen, without valueChosen.
    void reset(const QString& title);

    // The value of the chosen row; none for "全部" (or no row).
    std::optional<QString> chosenValue() const;
    // Chooses a row by its value ("全部" for none); false when no row holds it.
    bool chooseValue(const std::optional<QString>& value);
    QString keyAt(int row) const;
    QString valueAt(int row) const;
    QString title() const;

signals:
    // The user chose another row (click or keys).
    void valueChosen();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void addRow(const QString& key, const QString& value);
    void chooseRow(int row);

    bool filling_ = false;
    bool pressing_ = false;
    bool changedByPress_ = false;
};
