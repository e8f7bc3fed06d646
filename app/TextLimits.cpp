#include "app/TextLimits.h"

#include "platform/db/TextWidths.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace {

// Lets what the user types or pastes grow an edit only up to the width: the part of an
// insertion beyond it is dropped. The program's own setText is left alone (a maximum
// length would cut it unseen), so a longer text put there stays whole; shortening one is
// always allowed. textEdited comes only from the user, before textChanged.
class ColumnWidthGuard final : public QObject {
public:
    ColumnWidthGuard(QLineEdit* edit, int width) : QObject(edit), edit_(edit), width_(width), before_(edit->text().size())
    {
        connect(edit, &QLineEdit::textEdited, this, &ColumnWidthGuard::edited);
        connect(edit, &QLineEdit::textChanged, this, [this] { before_ = edit_->text().size(); });
    }

private:
    void edited(const QString& text)
    {
        const qsizetype allowed = std::max<qsizetype>(width_, before_);
        const qsizetype excess = text.size() - allowed;
        if (excess <= 0) return;
        // The insertion ends at the cursor: its end goes.
        const int pos = edit_->cursorPosition();
        const qsizetype cut = std::min<qsizetype>(excess, pos);
        QString kept = text;
        kept.remove(pos - cut, cut);
        kept.truncate(allowed);
        edit_->setText(kept);
        edit_->setCursorPosition(int(std::min<qsizetype>(pos - cut, kept.size())));
    }

    QLineEdit* edit_;
    int width_;
    qsizetype before_;
};

void limitEdit(QLineEdit* edit, int width)
{
    if (edit && width > 0) new ColumnWidthGuard(edit, width);
}

class LimitedEditorDelegate final : public QStyledItemDelegate {
public:
    LimitedEditorDelegate(int width, QObject* parent) : QStyledItemDelegate(parent), width_(width) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        limitEdit(qobject_cast<QLineEdit*>(editor), width_);
        return editor;
    }

private:
    int width_;
};

}  // namespace

void LimitToColumn(QWidget* box, const QString& table, const QString& column)
{
    QLineEdit* edit = qobject_cast<QLineEdit*>(box);
    if (auto* combo = qobject_cast<QComboBox*>(box)) edit = combo->lineEdit();
    limitEdit(edit, TextWidths::of(table, column));
}

void LimitToColumns(const QString& table, std::initializer_list<BoxColumn> boxes)
{
    for (const BoxColumn& b : boxes) LimitToColumn(b.box, table, QString::fromUtf8(b.column));
}

QStyledItemDelegate* ColumnLimitDelegate(const QString& table, const QString& column, QObject* parent)
{
    return new LimitedEditorDelegate(TextWidths::of(table, column), parent);
}
