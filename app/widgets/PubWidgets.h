#pragma once

#include <QString>
#include <QStyle>

class CheckDateEdit;
class QLabel;
class QPushButton;
class QToolBar;
class QToolButton;
class QStatusBar;
class QComboBox;
class QPainter;
class QWidget;

// Small helpers for windows.

// Lists that follow a search box are read again when typing pauses this long.
constexpr int kTypingPauseMs = 300;

// DateRangeTitle over two ticked date pickers.
QString DateRangeTitle(const CheckDateEdit* from, const CheckDateEdit* to, const QString& prefix);

// Fills the salesperson and department filter boxes by the operator's data scope:
// scope 0 both lists; scope 1 the operator's own name, fixed (aqua, disabled), and all
// departments; scope 2 the operator's departments only.
void FillScopeCombos(QComboBox* operatorCombo, QComboBox* deptCombo);

// Input methods. Qt cannot choose an input method per control, so the setting maps to
// input-method hints: a control whose property "imeMode" is "chinese" keeps input
// methods enabled and, while ImeName is set, records it in its "imeName" property for
// the platform input context; every other edit-like control gets no hints ("don't
// care"). Containers are walked depth first.
void ApplyImeToControl(QWidget* control);
void ApplyImeToChildren(QWidget* container);

// Enables or disables tbFirst, tbPrior, tbNext, tbLast, tbPrint, tbSet and tbExpert of a
// form (tool buttons or actions, found by object name).
void EnableNavButtons(QWidget* form, bool enabled);

// The tool bar of a list window (texts under icons) and its buttons: named `name`, never
// taking the focus from the list, the shortcut (if any) named in the tool tip.
QToolBar* MakeListToolBar(QWidget* parent);
QToolButton* AddToolButton(QToolBar* bar, const char* name, const QString& text, QStyle::StandardPixmap icon,
                           const QString& shortcut = {});

// A push button named `name` that Enter in another control does not press.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text);

// A status bar of `count` text panels named StatusPanel1..StatusPanelN (filled into
// `panels`); the last one takes the spare width. The caller sets widths and alignment.
QStatusBar* MakeStatusBar(QWidget* parent, const QString& name, QLabel** panels, int count);

// A one-pixel frame: style 1 raised (white top and left, grey bottom and right), any
// other style sunken.
void DrawBevelRect(QPainter* canvas, int x, int y, int style, int height, int width);
