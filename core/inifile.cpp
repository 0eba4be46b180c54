/*
 * Keeps an ini file as its list of lines, read once by the constructor with carriage returns
 * removed and a trailing empty line dropped. Each lookup scans the lines again: sectionLine finds
 * a header, sectionEnd the next header or the end, and keyLine a key=value line between them.
 * setValue edits the list in place and adds a missing section at the end. save writes every line
 * with CRLF through QSaveFile, so a failed write leaves the old file.
 */
#include "core/inifile.h"

#include <QFile>
#include <QSaveFile>

namespace {

QString sectionName(const QString &line)
{
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        return t.mid(1, t.size() - 2).trimmed();
    return {};
}

bool isSection(const QString &line)
{
    const QString t = line.trimmed();
    return t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'));
}

} // namespace

IniFile::IniFile(const QString &hostFile)
    : file(hostFile)
{
    if (file.isEmpty())
        return;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return;
    QString text = QString::fromUtf8(in.readAll());
    text.remove(QLatin1Char('\r'));
    lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
}

int IniFile::sectionLine(const QString &section) const
{
    for (int i = 0; i < lines.size(); ++i)
        if (isSection(lines[i]) && sectionName(lines[i]).compare(section.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int IniFile::sectionEnd(int sectionStart) const
{
    int i = sectionStart + 1;
    while (i < lines.size() && !isSection(lines[i]))
        ++i;
    return i;
}

int IniFile::keyLine(int sectionStart, const QString &key) const
{
    const int end = sectionEnd(sectionStart);
    for (int i = sectionStart + 1; i < end; ++i) {
        const QString &line = lines[i];
        const int eq = line.indexOf(QLatin1Char('='));
        // Lines with no '=' or one in first place are skipped, as are ';' comments; the first
        // match wins when a key repeats.
        if (eq <= 0 || line.trimmed().startsWith(QLatin1Char(';')))
            continue;
        if (line.left(eq).trimmed().compare(key.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString IniFile::value(const QString &section, const QString &key, const QString &def) const
{
    const int s = sectionLine(section);
    if (s < 0)
        return def;
    const int k = keyLine(s, key);
    if (k < 0)
        return def;
    // Everything after the first '=' is returned untrimmed: "Port= 80" gives " 80".
    return lines[k].mid(lines[k].indexOf(QLatin1Char('=')) + 1);
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    const QString entry = key + QLatin1Char('=') + value;
    int s = sectionLine(section);
    if (s < 0) {
        lines << QLatin1Char('[') + section + QLatin1Char(']') << entry;
        return;
    }
    const int k = keyLine(s, key);
    if (k >= 0) {
        const QString &line = lines[k];
        // Only the value part changes; the key keeps its written spelling and case.
        lines[k] = line.left(line.indexOf(QLatin1Char('='))) + QLatin1Char('=') + value;
        return;
    }
    // After the section's last non-blank line, so blank separators stay in place.
    int at = sectionEnd(s);
    // E.g. lines [A], x=1, blank, [B]: the section ends at index 3, the blank line moves that back
    // to 2, and the entry lands before the blank.
    while (at > s + 1 && lines[at - 1].trimmed().isEmpty())
        --at;
    lines.insert(at, entry);
}

bool IniFile::save() const
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    for (const QString &line : lines)
        out.write(line.toUtf8() + "\r\n");
    return out.commit();
}
