#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class Database;

// One text of one store, taken the way its window sends it: saved through the store,
// read back from the row, and looked for through the store's own list or search
// statement. Shared by the width and hostile-text tests. They need a TestSession (the
// list statements read the operator globals; rights go through the data module).
struct StoreCase {
    QString name;
    QString table;
    QString column;
    // Saves text through the store; what identifies the row written.
    std::function<QVariant(Database&, const QString&)> save;
    // The text the row holds now.
    std::function<QString(Database&, const QVariant&)> read;
    // Whether the store's search or list finds the row by that text; empty when the store
    // has no way to look for it.
    std::function<bool(Database&, const QString&, const QVariant&)> find;
};

const QList<StoreCase>& storeCases();
