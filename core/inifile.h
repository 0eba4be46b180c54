#pragma once
// Ini files with the Windows profile rules: sections and keys compared without
// regard to case, values raw (no escapes, commas and backslashes as written),
// every other line of the file kept. The file is read when the object is made
// and written by save(); nothing is cached between accesses.

#include <QString>
#include <QStringList>

class IniFile
{
public:
    // hostFile: the file's path on the host. A missing file reads as empty.
    explicit IniFile(const QString &hostFile);

    // The value after "=", as written; def when the section or key is missing.
    QString value(const QString &section, const QString &key, const QString &def = {}) const;
    void setValue(const QString &section, const QString &key, const QString &value);
    // Writes the file (created when missing); false when it cannot be written.
    bool save() const;

private:
    int sectionLine(const QString &section) const;
    int keyLine(int sectionStart, const QString &key) const;
    int sectionEnd(int sectionStart) const;

    QString file;
    QStringList lines;
};
