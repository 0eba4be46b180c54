/*
 * Emulates the device registry with one text file below the device root, parsed into two hives of
 * keys that hold REG_DWORD values. Every RegistryKey operation loads and parses the whole file
 * anew, changes the in-memory Store and writes the whole file back through QSaveFile, so nothing
 * is cached between calls, and a file that fails to parse makes every operation fail. Names and
 * paths are compared case-folded but kept as first written.
 */
#include "platform/registry.h"

#include "platform/devicepath.h"

#include <QFile>
#include <QMap>
#include <QSaveFile>
#include <utility>

namespace platform {

namespace {

// The file reads like a REGEDIT4 export limited to REG_DWORD values:
//   REGEDIT4
//
//   [HKEY_LOCAL_MACHINE\Comm]
//   "BootCount"=dword:00000000
// Blank lines and lines starting with ";" are ignored.
const QLatin1String kHeader("REGEDIT4");
const QLatin1String kDwordPrefix("dword:");

struct Value
{
    QString name; // as first written
    quint32 data = 0;
};

struct Key
{
    QString path; // as first created, components joined by "\"
    QMap<QString, Value> values; // by folded name
};

using Hive = QMap<QString, Key>; // by folded path; parents are keys of their own

struct Store
{
    Hive hives[2];
    Hive &hive(RegistryRoot root) { return hives[static_cast<int>(root)]; }
};

QString rootName(RegistryRoot root)
{
    return root == RegistryRoot::LocalMachine ? QStringLiteral("HKEY_LOCAL_MACHINE")
                                              : QStringLiteral("HKEY_CURRENT_USER");
}

// Root names match without regard to case, so [hkey_local_machine\Comm] is accepted.
std::optional<RegistryRoot> rootFromName(const QString &name)
{
    for (RegistryRoot root : {RegistryRoot::LocalMachine, RegistryRoot::CurrentUser})
        if (name.compare(rootName(root), Qt::CaseInsensitive) == 0)
            return root;
    return std::nullopt;
}

QString normalisedPath(const QString &subKey)
{
    // Drops empty components, so "\Comm\\X\" becomes "Comm\X", and a subKey made only of
    // backslashes becomes the empty path of the root key.
    return subKey.split(QLatin1Char('\\'), Qt::SkipEmptyParts).join(QLatin1Char('\\'));
}

QString fold(const QString &name)
{
    // Gives the map keys for key paths and value names, so names that differ only in letter case
    // land on the same entry.
    return name.toCaseFolded();
}

// Adds the key and each missing parent; returns the key.
Key &ensureKey(Hive &hive, const QString &path)
{
    const QStringList parts = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    QString prefix;
    // Example: path "Comm\X" adds "Comm" and then "Comm\X" where they are missing, each stored in
    // the letter case given here.
    for (const QString &part : parts) {
        prefix += (prefix.isEmpty() ? QString() : QStringLiteral("\\")) + part;
        if (!hive.contains(fold(prefix)))
            hive.insert(fold(prefix), Key{prefix, {}});
    }
    auto it = hive.find(fold(path));
    if (it == hive.end())
        it = hive.insert(fold(path), Key{path, {}}); // the root itself
    return *it;
}

Key *findKey(Store &store, RegistryRoot root, const QString &path)
{
    // The root key always exists, so an empty path is created in the store on demand rather than
    // reported as missing.
    if (path.isEmpty())
        return &ensureKey(store.hive(root), path);
    Hive &hive = store.hive(root);
    const auto it = hive.find(fold(path));
    return it == hive.end() ? nullptr : &*it;
}

QString quoted(const QString &name)
{
    QString text = name;
    // Backslashes are escaped before quotes, so the backslash added in front of a quote is not
    // doubled again.
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Reads a quoted value name at the start of line; returns the rest after the
// closing quote, or nothing when the quotes are not closed.
std::optional<QString> unquote(const QString &line, QString *name)
{
    // Starts at 1 to skip the opening quote; a backslash takes the next character literally, and a
    // backslash that ends the line is kept as itself.
    for (qsizetype i = 1; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('"'))
            return line.mid(i + 1);
        if (c == QLatin1Char('\\') && i + 1 < line.size())
            *name += line.at(++i);
        else
            *name += c;
    }
    return std::nullopt;
}

bool parseValue(const QString &line, Key *key)
{
    // A value line before any section header has no current key, which fails the whole parse.
    if (!key)
        return false;
    QString name;
    QString rest;
    // "@" stands for the unnamed value, which is stored with an empty name.
    if (line.startsWith(QLatin1Char('@'))) {
        rest = line.mid(1);
    } else if (line.startsWith(QLatin1Char('"'))) {
        const std::optional<QString> after = unquote(line, &name);
        if (!after)
            return false;
        rest = *after;
    } else {
        return false;
    }
    rest = rest.trimmed();
    if (!rest.startsWith(QLatin1Char('=')))
        return false;
    rest = rest.mid(1).trimmed();
    if (!rest.startsWith(kDwordPrefix, Qt::CaseInsensitive))
        return false;
    const QString digits = rest.mid(kDwordPrefix.size());
    bool ok = false;
    const quint32 data = digits.toUInt(&ok, 16);
    // Empty digits, more than eight hex digits or a leading plus sign are refused;
    // "dword:0000002a" gives 42.
    if (!ok || digits.isEmpty() || digits.size() > 8 || digits.startsWith(QLatin1Char('+')))
        return false;
    key->values.insert(fold(name), Value{name, data});
    return true;
}

std::optional<Store> parse(const QString &text)
{
    Store store;
    Key *current = nullptr;
    bool first = true;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        // The header is skipped only as the first significant line; anywhere else it is not a
        // value and fails the parse.
        const bool isFirst = std::exchange(first, false);
        if (isFirst && line == kHeader)
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString inner = line.mid(1, line.size() - 2);
            const qsizetype slash = inner.indexOf(QLatin1Char('\\'));
            const std::optional<RegistryRoot> root = rootFromName(slash < 0 ? inner : inner.left(slash));
            if (!root)
                return std::nullopt;
            // A repeated section merges into the key made for it earlier, since ensureKey finds
            // that key.
            current = &ensureKey(store.hive(*root), slash < 0 ? QString() : normalisedPath(inner.mid(slash + 1)));
        } else if (!parseValue(line, current)) {
            return std::nullopt;
        }
    }
    return store;
}

QByteArray serialise(const Store &store)
{
    QString text = kHeader + QLatin1String("\n");
    for (RegistryRoot root : {RegistryRoot::LocalMachine, RegistryRoot::CurrentUser}) {
        // Keys come in the order of their folded paths, so a parent comes before its children.
        for (const Key &key : store.hives[static_cast<int>(root)]) {
            // The root key is skipped unless it holds values, since findKey creates it for any
            // empty-path lookup.
            if (key.path.isEmpty() && key.values.isEmpty())
                continue;
            text += QLatin1String("\n[") + rootName(root)
                    + (key.path.isEmpty() ? QString() : QLatin1Char('\\') + key.path) + QLatin1String("]\n");
            for (const Value &value : key.values)
                text += (value.name.isEmpty() ? QStringLiteral("@") : quoted(value.name)) + QLatin1Char('=')
                        + kDwordPrefix + QStringLiteral("%1").arg(value.data, 8, 16, QLatin1Char('0'))
                        + QLatin1Char('\n');
        }
    }
    return text.toUtf8();
}

// The registry as the file holds it: empty when there is no file yet,
// nothing when the file cannot be read or parsed.
std::optional<Store> load()
{
    QFile file(RegistryFile());
    // A missing file is an empty registry, so first use needs no file; an unreadable file is a
    // failure.
    if (!file.exists())
        return Store{};
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return parse(QString::fromUtf8(bytes));
}

bool writeWhole(const QString &hostPath, const QByteArray &bytes)
{
    QSaveFile file(hostPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size())
        return false; // discarded unwritten: the old file stays as it was
    return file.commit();
}

bool save(const Store &store)
{
    return writeWhole(RegistryFile(), serialise(store));
}

bool imageDue(Store &store)
{
    // Only the LocalMachine key SYSTEM\DOT\REGLock counts, and its EnableSave value must be
    // exactly 1.
    const Key *lock = findKey(store, RegistryRoot::LocalMachine, QStringLiteral("SYSTEM\\DOT\\REGLock"));
    if (!lock)
        return false;
    const auto it = lock->values.find(fold(QStringLiteral("EnableSave")));
    return it != lock->values.end() && it->data == 1;
}

} // namespace

bool RegistryKey::setDword(const QString &name, quint32 value)
{
    if (!m_open)
        return false;
    // Reloads the file for each write, so changes made to the file since the key was opened are
    // kept.
    std::optional<Store> store = load();
    if (!store)
        return false;
    Key *key = findKey(*store, m_root, m_path);
    if (!key)
        return false;
    const auto it = key->values.find(fold(name));
    // An existing value keeps the letter case of its first-written name; only its data changes.
    if (it != key->values.end())
        it->data = value;
    else
        key->values.insert(fold(name), Value{name, value});
    return save(*store);
}

std::optional<quint32> RegistryKey::dword(const QString &name) const
{
    if (!m_open)
        return std::nullopt;
    std::optional<Store> store = load();
    if (!store)
        return std::nullopt;
    const Key *key = findKey(*store, m_root, m_path);
    if (!key)
        return std::nullopt;
    const auto it = key->values.find(fold(name));
    if (it == key->values.end())
        return std::nullopt;
    return it->data;
}

RegistryKey OpenRegistryKey(RegistryRoot root, const QString &subKey)
{
    const QString path = normalisedPath(subKey);
    std::optional<Store> store = load();
    // Opening succeeds only for a key present in the file; the root, with its empty path, always
    // counts as present once the file parses.
    if (!store || !findKey(*store, root, path))
        return {};
    return RegistryKey(root, path);
}

RegistryKey CreateRegistryKey(RegistryRoot root, const QString &subKey)
{
    const QString path = normalisedPath(subKey);
    std::optional<Store> store = load();
    if (!store)
        return {};
    // The file is written only when the key itself was missing.
    if (!findKey(*store, root, path)) {
        ensureKey(store->hive(root), path);
        if (!save(*store))
            return {};
    }
    return RegistryKey(root, path);
}

// The root argument is ignored: the whole store, with both hives, goes to the image.
bool FlushRegistry(RegistryRoot)
{
    std::optional<Store> store = load();
    if (!store)
        return false;
    // Not being due counts as success; otherwise the store is serialised exactly as save writes
    // it, to the host path of the device image file.
    if (!imageDue(*store))
        return true;
    return writeWhole(HostPath(RegistryImageFile()), serialise(*store));
}

QString RegistryFile()
{
    return DeviceRoot() + QLatin1String("/.registry.reg");
}

QString RegistryImageFile()
{
    return QStringLiteral("\\Flash Disk\\registry.dat");
}

} // namespace platform
