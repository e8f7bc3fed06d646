/*
 * Maps each MainIcon value to an SVG file in the :/icons resource and builds icons from it through
 * svgIcon. The product mark comes from one fixed file, either as a pixmap of a given size or as an
 * icon with a set of sizes.
 */
#include "app/widgets/MainIcons.h"

#include "platform/ui/SvgIcon.h"

#include <QHash>

namespace {

// The file of each picture in the icon resource (data/icons).
QString iconFile(MainIcon kind)
{
    // The table is built on the first call and reused after that. MainIcon::None has no entry, so
    // value() returns a null pointer for it.
    static const QHash<MainIcon, const char*> files{
        {MainIcon::Add, "add"},         {MainIcon::Edit, "edit"},         {MainIcon::Delete, "delete"},
        {MainIcon::Copy, "copy"},       {MainIcon::Client, "client"},     {MainIcon::Money, "money"},
        {MainIcon::Execute, "execute"}, {MainIcon::Change, "change"},     {MainIcon::Attach, "attach"},
        {MainIcon::Approve, "approve"}, {MainIcon::Remind, "remind"},     {MainIcon::Close, "close"},
        {MainIcon::Login, "login"},     {MainIcon::Sort, "sort"},         {MainIcon::Export, "export"},
        {MainIcon::Rename, "rename"},   {MainIcon::Columns, "columns"},   {MainIcon::SaveGrid, "savegrid"},
        {MainIcon::Report, "report"},   {MainIcon::Password, "password"}, {MainIcon::Users, "users"},
        {MainIcon::Chart, "chart"},     {MainIcon::Backup, "backup"},     {MainIcon::Import, "import"},
        {MainIcon::Connect, "connect"}, {MainIcon::Company, "company"},   {MainIcon::Settings, "settings"},
        {MainIcon::Picture, "picture"}, {MainIcon::Tree, "tree"},         {MainIcon::Customize, "customize"},
        {MainIcon::Clean, "clean"},     {MainIcon::Compress, "compress"}, {MainIcon::Calculator, "calculator"},
        {MainIcon::Notepad, "notepad"}, {MainIcon::Help, "help"},         {MainIcon::About, "about"},
        {MainIcon::Website, "website"},
    };
    const char* name = files.value(kind);
    // For example, SaveGrid gives ":/icons/savegrid.svg", while a kind without an entry gives an
    // empty string.
    return name ? QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name)) : QString();
}

const QString kProductFile = QStringLiteral(":/icons/lumora.svg");

}  // namespace

QIcon mainIcon(MainIcon kind)
{
    const QString file = iconFile(kind);
    // An empty path gives a null QIcon rather than asking svgIcon to load nothing.
    return file.isEmpty() ? QIcon() : svgIcon(file);
}

QPixmap productMark(int size)
{
    return svgPixmap(kProductFile, size);
}

QIcon productIcon()
{
    // Six pixel sizes, from 16 to 128, are passed to svgIcon together with the file.
    return svgIcon(kProductFile, {16, 24, 32, 48, 64, 128});
}
