/*
 * Adds the attachment record's own parts to a RecordEditor: a path box with choose and open
 * buttons, a "replace" check box, and the reading of the chosen file's bytes into column
 * F_fileOLE. editorHooks is the entry point. Its load hook clears the pending bytes and hides the
 * check box outside change mode. Its check hook reads the file, before the transaction, and keeps
 * the bytes on the editor as the dynamic property kPending. Its values hook then hands those bytes
 * to the statement. openFile opens either the file still on disk or a copy of the stored bytes
 * written under the app's temporary folder.
 */
#include "records/AttachmentEditor.h"

#include "app/AppPaths.h"
#include "app/DataDm.h"
#include "app/forms/FieldBoxes.h"
#include "platform/db/DbError.h"
#include "platform/Messages.h"
#include "platform/ui/Desktop.h"
#include "records/AttachmentStore.h"
#include "records/RecordEditor.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace Attachments {

namespace {

// The content read for the save under way, kept on the editor between the check (before
// the transaction, where the file is read with progress) and the statement.
const char* const kPending = "attachmentContent";

// Finds a box by object name; the names used here ("edtFilePos", "edtFileName", "edtFileExt") are
// the edit names given to the attachment fields in AttachmentKind.cpp.
QLineEdit* line(RecordEditor& editor, const char* name)
{
    return editor.box<QLineEdit>(QString::fromLatin1(name));
}

QCheckBox* replaceBox(const RecordEditor& editor)
{
    return editor.box<QCheckBox>(QStringLiteral("cbReplaceFile"));
}

// One decimal of binary megabytes: 1572864 bytes gives "1.5 MB", and kMaxBytes (52428800) gives
// "50.0 MB".
QString megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / (1024 * 1024), 'f', 1) + QStringLiteral(" MB");
}

// Reads the file named by the path box; a large file shows how far it got and can be
// stopped. A message and nothing read when the file cannot be stored.
std::optional<QByteArray> readChosenFile(RecordEditor& editor)
{
    // The same trimmed text is what openFile treats as the source, so both functions agree on
    // which file is meant.
    const QString path = line(editor, "edtFilePos")->text().trimmed();
    std::unique_ptr<QProgressDialog> progress;
    // Called by readFile after each 1 MB piece. The dialog is made only on the first call whose
    // file size is at least 4 MB, so smaller files never get one. The value is scaled to 0..1000:
    // 3 MB read of an 8 MB file gives 375. qMax keeps a size of 0 from dividing by zero.
    const auto step = [&](qint64 done, qint64 size) {
        if (!progress && size >= 4 * 1024 * 1024) {
            progress = std::make_unique<QProgressDialog>(QStringLiteral("正在读取文件“") + QFileInfo(path).fileName() +
                                                             QStringLiteral("”..."),
                                                         QStringLiteral("停止"), 0, 1000, &editor);
            progress->setWindowTitle(editor.windowTitle());
            progress->setWindowModality(Qt::WindowModal);
            // With a 300 ms minimum duration, a large file that reads quickly may finish before
            // the dialog ever appears.
            progress->setMinimumDuration(300);
        }
        if (progress) {
            progress->setValue(int(done * 1000 / qMax<qint64>(size, 1)));
            // Returning false makes readFile stop and report Abandoned.
            if (progress->wasCanceled()) return false;
        }
        return true;
    };
    const AttachmentStore::FileRead read = AttachmentStore::readFile(path, step);
    // The dialog is destroyed before any message box, so the two never show together.
    progress.reset();
    switch (read.status) {
    case AttachmentStore::ReadStatus::Read: return read.bytes;
    case AttachmentStore::ReadStatus::Missing:
        ShowMess(path.isEmpty() ? QStringLiteral("请先选择要保存的附件文件！")
                                : QStringLiteral("找不到文件：") + QDir::toNativeSeparators(path) +
                                      QStringLiteral("\n请重新选择要保存的附件文件。"),
                 MessWarning);
        break;
    case AttachmentStore::ReadStatus::TooLarge:
        ShowMess(QStringLiteral("文件太大（") + megabytes(read.size) + QStringLiteral("），附件文件不能超过 ") +
                     megabytes(AttachmentStore::kMaxBytes) + QStringLiteral("：\n") + QDir::toNativeSeparators(path),
                 MessWarning);
        break;
    case AttachmentStore::ReadStatus::Unreadable:
        ShowMess(QStringLiteral("无法读取文件：") + QDir::toNativeSeparators(path) + QStringLiteral("\n") + read.error,
                 MessError);
        break;
    // Stopping by the user is its own choice, so it gets no message; the save is still refused.
    case AttachmentStore::ReadStatus::Abandoned: break;   // the user stopped it
    }
    // Every path that stores nothing returns focus to the path box, so the user can pick again or
    // correct the path.
    line(editor, "edtFilePos")->setFocus();
    return std::nullopt;
}

bool contentWanted(const RecordEditor& editor)
{
    // A new record always needs content. A change needs it only when the replace box is ticked;
    // otherwise the stored bytes stay as they are.
    return editor.editMode() == RecordEditor::NewMode || replaceBox(editor)->isChecked();
}

void cannotOpen(const QString& path)
{
    ShowMess(QStringLiteral("无法打开文件：") + QDir::toNativeSeparators(path) +
                 QStringLiteral("\n请检查本机是否安装了打开这类文件的程序。"),
             MessWarning);
}

// The path box with its two buttons on its row.
void addButtons(RecordEditor& editor)
{
    QLineEdit* path = line(editor, "edtFilePos");
    auto* choose = new QToolButton(&editor);
    choose->setObjectName(QStringLiteral("sbFilePos"));
    choose->setText(QStringLiteral("..."));
    choose->setToolTip(QStringLiteral("选择文件"));
    choose->setAccessibleName(QStringLiteral("选择文件"));
    auto* open = new QPushButton(QStringLiteral("打开"), &editor);
    open->setObjectName(QStringLiteral("sbOpenFilePos"));
    open->setToolTip(QStringLiteral("用系统默认的程序打开附件"));
    open->setAutoDefault(false);
    // The editor is the connection's context, so the connection ends with the editor, and the
    // captured reference is not used after it is gone.
    QObject::connect(choose, &QToolButton::clicked, &editor, [&editor] { chooseFile(editor); });
    QObject::connect(open, &QPushButton::clicked, &editor, [&editor] { openFile(editor); });

    QGridLayout* grid = editor.boxes()->layout();
    int row = 0, column = 0, rows = 1, columns = 1;
    // The path box's cell and span are read before it is removed. The horizontal row (box, "...",
    // open) is then put back into exactly that cell.
    grid->getItemPosition(grid->indexOf(path), &row, &column, &rows, &columns);
    grid->removeWidget(path);
    auto* withButtons = new QHBoxLayout;
    withButtons->setSpacing(4);
    // Stretch 1 gives the box all spare width; the two buttons keep their own size.
    withButtons->addWidget(path, 1);
    withButtons->addWidget(choose);
    withButtons->addWidget(open);
    grid->addLayout(withButtons, row, column, rows, columns);
    QWidget::setTabOrder(path, choose);
    QWidget::setTabOrder(choose, open);

    auto* replace = new QCheckBox(QStringLiteral("保存时用文档位置所指的文件替换已保存的附件内容"), &editor);
    replace->setObjectName(QStringLiteral("cbReplaceFile"));
    replace->setToolTip(QStringLiteral("不勾选时只修改附件的说明，已保存的文件内容不变"));
    // The check box is appended under the record's boxes. Its tick and its visibility are set
    // again at each load.
    editor.recordArea()->addWidget(replace);
}

}  // namespace

void chooseFile(RecordEditor& editor)
{
    QLineEdit* path = line(editor, "edtFilePos");
    const QString typed = path->text().trimmed();
    // When the box has text, the dialog starts in that path's folder, even if the file itself is
    // gone. When the box is empty, it starts in the home folder.
    const QString start = typed.isEmpty() ? QDir::homePath() : QFileInfo(typed).absolutePath();
    const QString chosen = desktop().openFileName(&editor, QStringLiteral("请选择文件"), start, QStringLiteral("所有文件 (*)"));
    // Cancelling the dialog leaves all three boxes untouched.
    if (chosen.isEmpty()) return;
    const QFileInfo info(chosen);
    path->setText(QDir::toNativeSeparators(info.absoluteFilePath()));
    line(editor, "edtFileName")->setText(info.fileName());
    // The type keeps its dot: "report.pdf" gives ".pdf", and "a.tar.gz" gives ".gz" (only the last
    // suffix). A name without a dot gives an empty type.
    line(editor, "edtFileExt")->setText(info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix());
}

void openFile(RecordEditor& editor)
{
    const QString source = line(editor, "edtFilePos")->text().trimmed();
    // A file still at the typed path wins over the stored bytes, even for a saved record.
    if (!source.isEmpty() && QFileInfo(source).isFile()) {
        if (!desktop().openUrl(source)) cannotOpen(source);
        return;
    }
    // A record being entered has nothing stored yet.
    const qint64 id = editor.editMode() == RecordEditor::ChangeMode ? editor.loadedId() : 0;
    // Only a change-mode record with a key above 0 is looked up. The database read is the only
    // step here that can throw DbError.
    std::optional<QByteArray> content;
    if (id > 0) {
        try {
            content = AttachmentStore::storedContent(*dmData->db(), id);
        } catch (const DbError&) {
            ShowMess(QStringLiteral("打开操作失败，请检查数据连接... "), MessError);
            return;
        }
    }
    // Nothing typed and no saved record: the user is asked to choose a file first.
    if (!content && source.isEmpty() && id == 0) {
        ShowMess(QStringLiteral("请先选择要打开的文件！"), MessInfo);
        return;
    }
    // A typed path that names no file, or a saved record whose F_fileOLE is null. For a saved
    // record, a second line says no content was stored.
    if (!content) {
        ShowMess(QStringLiteral("找不到文件：") + QDir::toNativeSeparators(source) +
                     (id > 0 ? QStringLiteral("\n这条附件记录没有保存文件内容。") : QString()),
                 MessWarning);
        return;
    }
    QString name = line(editor, "edtFileName")->text().trimmed();
    // Without a name, the source path's last part is used, with backslashes read as separators:
    // "C:\docs\a.pdf" gives "a.pdf".
    if (name.isEmpty()) name = QFileInfo(QString(source).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    // Reaching here needs content, and content is read only for id > 0. So the copy always goes
    // into a folder named by a real record key.
    const QString copy = AttachmentStore::copyPath(AppPaths::tempDir(), id, name);
    QString error;
    // An identical copy already there is kept, so a second "open" does not rewrite a file another
    // program may hold.
    if (!AttachmentStore::placeCopy(copy, *content, &error)) {
        ShowMess(QStringLiteral("无法写入临时文件：") + QDir::toNativeSeparators(copy) + QStringLiteral("\n") + error,
                 MessError);
        return;
    }
    if (!desktop().openUrl(copy)) cannotOpen(copy);
}

RecordHooks editorHooks()
{
    RecordHooks hooks;
    hooks.editor = addButtons;
    // Runs for a new record too; clearing kPending here keeps bytes read for an earlier record
    // from being written into this one.
    hooks.load = [](RecordEditor& editor, const RecordSet*) {
        editor.setProperty(kPending, QVariant());
        replaceBox(editor)->setChecked(false);
        // A new record always stores content, so the box is shown only in change mode. It starts
        // unticked, so a change keeps the stored file unless asked.
        replaceBox(editor)->setVisible(editor.editMode() == RecordEditor::ChangeMode);
    };
    hooks.check = [](RecordEditor& editor) {
        // Cleared first, so a check that fails or stores nothing leaves no bytes from an earlier
        // try.
        editor.setProperty(kPending, QVariant());
        if (!contentWanted(editor)) return true;
        const std::optional<QByteArray> content = readChosenFile(editor);
        if (!content) return false;
        editor.setProperty(kPending, *content);
        return true;
    };
    hooks.values = [](const RecordEditor& editor, FieldWrite) {
        const QVariant content = editor.property(kPending);
        // No pending bytes, or no content wanted, gives no column at all. F_fileOLE is then left
        // out of the statement rather than set to null. The FieldWrite argument is not used.
        if (!content.isValid() || !contentWanted(editor)) return QList<ColumnValue>{};
        return QList<ColumnValue>{{QStringLiteral("F_fileOLE"), content}};
    };
    return hooks;
}

}  // namespace Attachments
