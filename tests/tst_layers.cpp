// The layering of the sources, checked rather than only written down: a file includes
// headers of its own folder and of the layers below it; a feature folder reaches another
// feature only through that feature's public operations, listed here.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// Lower numbers lie below. Features share a layer and do not see each other.
const QHash<QString, int>& layers()
{
    static const QHash<QString, int> table = {
        {QStringLiteral("platform"), 0},
        {QStringLiteral("app"), 1},
        {QStringLiteral("access"), 2},   {QStringLiteral("contracts"), 2}, {QStringLiteral("records"), 2},
        {QStringLiteral("masterdata"), 2}, {QStringLiteral("stats"), 2},    {QStringLiteral("admin"), 2},
        {QStringLiteral("import"), 2},
        {QStringLiteral("shell"), 3},
        // The installer and the connection tool stand beside the program and may use any of it
        // except its window.
        {QStringLiteral("tools"), 3},
    };
    return table;
}
constexpr int kFeatureLayer = 2;

// The operations one feature offers the others: the current contract's pickers, the
// record kinds the detail panes loop over, the password hash, the department chooser.
const QSet<QString>& publicOperations()
{
    static const QSet<QString> headers = {
        QStringLiteral("access/PasswordHash.h"),          // restore checks the operator's password
        QStringLiteral("contracts/uDlgContractXz.h"),     // the contract picker
        QStringLiteral("masterdata/uDLGselectDeptSTR.h"), // the department chooser
        QStringLiteral("masterdata/uDlgCltXz.h"),         // the client picker
        QStringLiteral("masterdata/uFrmTreeCodeMan.h"),   // the category tree picker
        QStringLiteral("records/RecordKinds.h"),          // the detail panes and cascade delete
    };
    return headers;
}

const QStringList kNotSources = {QStringLiteral("tests"), QStringLiteral("bench"), QStringLiteral("data"),
                                 QStringLiteral("docs"),  QStringLiteral("scripts"), QStringLiteral("packaging"),
                                 QStringLiteral("resources")};

}  // namespace

class TestLayers : public QObject {
    Q_OBJECT
private slots:
    void everyIncludeRespectsTheLayers()
    {
        const QDir root(QStringLiteral(LUMORA_SOURCE_DIR));
        const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                         QRegularExpression::MultilineOption);
        QStringList offences;
        int files = 0;
        for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (folder.startsWith(QLatin1Char('.')) || folder.startsWith(QLatin1String("build")) || kNotSources.contains(folder))
                continue;
            QDirIterator it(root.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                            QDirIterator::Subdirectories);
            if (!it.hasNext()) continue;
            if (!layers().contains(folder)) {
                offences << QStringLiteral("%1/ holds sources but has no layer: place it in the layer table").arg(folder);
                continue;
            }
            const int own = layers().value(folder);
            while (it.hasNext()) {
                QFile f(it.next());
                QVERIFY(f.open(QIODevice::ReadOnly));
                ++files;
                const QString path = root.relativeFilePath(f.fileName());
                auto matches = include.globalMatch(QString::fromUtf8(f.readAll()));
                while (matches.hasNext()) {
                    const QString header = matches.next().captured(1);
                    const QString top = header.section(QLatin1Char('/'), 0, 0);
                    if (!header.contains(QLatin1Char('/')) || top == folder || !layers().contains(top)) continue;
                    const int theirs = layers().value(top);
                    const bool above = theirs > own || (folder == QLatin1String("tools") && top == QLatin1String("shell"));
                    const bool sibling = theirs == kFeatureLayer && own == kFeatureLayer && !publicOperations().contains(header);
                    if (above || sibling)
                        offences << QStringLiteral("%1 includes %2 (%3)").arg(path, header, above ? QStringLiteral("a layer above")
                                                                                                  : QStringLiteral("another feature"));
                }
            }
        }
        QVERIFY(files > 100);
        QVERIFY2(offences.isEmpty(), qPrintable(offences.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestLayers)
#include "tst_layers.moc"
