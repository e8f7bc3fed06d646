/*
 * Helpers shared by windows: a date-range title from two CheckDateEdits, filter boxes filled
 * according to DataScope, and input-method settings for edit controls. Others enable navigation
 * buttons by object name, draw a bevel, and build status bars, list tool bars and buttons with
 * fixed names and looks. Each helper works only on the widgets it is given and keeps no state of
 * its own.
 */
#include "app/widgets/PubWidgets.h"

#include "app/DataDm.h"
#include "app/DataScope.h"
#include "app/PubHelpers.h"
#include "app/PubUnit.h"
#include "app/widgets/CheckDateEdit.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

QString DateRangeTitle(const CheckDateEdit* from, const CheckDateEdit* to, const QString& prefix)
{
    // Each picker passes its tick state along with its date, so an unticked end is treated as
    // open.
    return DateRangeTitle(from->date(), from->isChecked(), to->date(), to->isChecked(), prefix);
}

void FillScopeCombos(QComboBox* operatorCombo, QComboBox* deptCombo)
{
    // Both lists read distinct, non-empty F_name values from t_code, filtered by F_type.
    const SqlBuilder salespeople(QStringLiteral("select distinct F_name from t_code where (F_name <> '') and F_type = ? "),
                                 "empName");
    // This one is not const because scope 2 adds an IN condition to it.
    SqlBuilder departments(QStringLiteral("select distinct F_name from t_code where (F_name <> '') and F_type = ? "), "dept");
    switch (DataScope) {
    case 0:
        dmData->FillComboBox(salespeople, operatorCombo);
        dmData->FillComboBox(departments, deptCombo);
        break;
    case 1:
        operatorCombo->clear();
        operatorCombo->addItem(OperName);
        operatorCombo->setCurrentIndex(0);
        // An editable combo shows its edit text, so that text is set to the operator's name too.
        if (operatorCombo->isEditable()) operatorCombo->setEditText(OperName);
        operatorCombo->setEnabled(false);
        operatorCombo->setStyleSheet(QStringLiteral("QComboBox { background-color: rgb(0,255,255); }"));
        dmData->FillComboBox(departments, deptCombo);
        break;
    // Scope 2 leaves the operator box as it is and limits departments to the names from DeptList.
    case 2:
        departments.addIn(QStringLiteral("and ("), QStringLiteral("F_name"), DataScopeSql::deptNames(DeptList),
                          QStringLiteral(") "));
        dmData->FillComboBox(departments, deptCombo);
        break;
    // Any other scope leaves both boxes untouched.
    default:
        break;
    }
}

namespace {
bool isEditLike(QWidget* w)
{
    // Item views and spin boxes count as edit-like too, so they also get the input-method
    // settings.
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
           qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w) || qobject_cast<QAbstractSpinBox*>(w);
}
}  // namespace

void ApplyImeToControl(QWidget* control)
{
    if (!control || !isEditLike(control)) return;
    const bool chinese = control->property("imeMode").toString() == QLatin1String("chinese");
    // When imeMode is "chinese" but ImeName is empty, the else branch runs and the imeName
    // property is cleared.
    if (chinese && !ImeName.isEmpty()) {
        control->setAttribute(Qt::WA_InputMethodEnabled, true);
        control->setInputMethodHints(Qt::ImhNone);
        control->setProperty("imeName", ImeName);
    } else {
        control->setInputMethodHints(Qt::ImhNone);
        control->setProperty("imeName", QVariant());
    }
}

void ApplyImeToChildren(QWidget* container)
{
    if (!container) return;
    // children() holds only direct children. The recursion handles each widget before its own
    // children, so nested containers are covered.
    for (QObject* child : container->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w) continue;
        ApplyImeToControl(w);
        ApplyImeToChildren(w);
    }
}

void EnableNavButtons(QWidget* form, bool enabled)
{
    for (const char* name : {"tbFirst", "tbPrior", "tbNext", "tbLast", "tbPrint", "tbSet", "tbExpert"}) {
        const QString n = QString::fromLatin1(name);
        // Each name is looked up both as a widget and as an action. findChild searches all
        // descendants, and a name with no match is skipped.
        if (auto* w = form->findChild<QWidget*>(n)) w->setEnabled(enabled);
        if (auto* a = form->findChild<QAction*>(n)) a->setEnabled(enabled);
    }
}

void DrawBevelRect(QPainter* canvas, int x, int y, int style, int height, int width)
{
    const QColor light = style == 1 ? QColor(Qt::white) : QColor(128, 128, 128);
    const QColor dark = style == 1 ? QColor(128, 128, 128) : QColor(Qt::white);
    // save() and restore() give the caller back its own pen.
    canvas->save();
    canvas->setPen(light);
    // The lines reach x+width and y+height, so the frame covers width+1 by height+1 pixels; with
    // x=0 and width=10 it spans columns 0 through 10.
    canvas->drawLine(x, y, x + width, y);
    canvas->drawLine(x, y, x, y + height);
    canvas->setPen(dark);
    canvas->drawLine(x + width, y, x + width, y + height);
    canvas->drawLine(x, y + height, x + width, y + height);
    canvas->restore();
}

QStatusBar* MakeStatusBar(QWidget* parent, const QString& name, QLabel** panels, int count)
{
    auto* bar = new QStatusBar(parent);
    bar->setObjectName(name);
    bar->setSizeGripEnabled(false);
    // Only the last panel gets stretch 1. With count 3, StatusPanel1 and StatusPanel2 keep their
    // natural width and StatusPanel3 takes the rest. panels must have room for count entries.
    for (int i = 0; i < count; ++i) {
        panels[i] = new QLabel(bar);
        panels[i]->setObjectName(QStringLiteral("StatusPanel") + QString::number(i + 1));
        bar->addWidget(panels[i], i == count - 1 ? 1 : 0);
    }
    return bar;
}

QToolBar* MakeListToolBar(QWidget* parent)
{
    auto* bar = new QToolBar(parent);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(20, 20));
    return bar;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

QToolButton* AddToolButton(QToolBar* bar, const char* name, const QString& text, QStyle::StandardPixmap icon,
                           const QString& shortcut)
{
    auto* b = new QToolButton(bar);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setIcon(bar->style()->standardIcon(icon));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAccessibleName(text);
    // With the text "新增" and the shortcut "Ctrl+A", the tip reads "新增 (Ctrl+A)".
    b->setToolTip(shortcut.isEmpty() ? text : text + QStringLiteral(" (") + shortcut + QLatin1Char(')'));
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumWidth(44);
    bar->addWidget(b);
    return b;
}
