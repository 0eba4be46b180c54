#pragma once
// The handheld's registry on a desktop: HKLM and HKCU keys with REG_DWORD
// values, kept in one readable text file below the device root (see
// RegistryFile()). Key and value names are compared without regard to case;
// a key's spelling is the one it was first created with.
//
// Each call reads the file and each change writes it back whole (atomically),
// so separate processes see each other's values. A file that cannot be read
// or parsed makes every call fail and is never overwritten: the registry is
// then unavailable, as on a device whose registry hive is damaged.
//
// The device's registry saving is kept too: a flush while HKLM
// "SYSTEM\DOT\REGLock" "EnableSave" is 1 writes a readable dump of the whole
// registry to the image file "\Flash Disk\registry.dat".

#include <QString>
#include <optional>

namespace platform {

enum class RegistryRoot { LocalMachine, CurrentUser }; // HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER

// An open key. A default-constructed or closed key is not open; every call on
// it fails.
class RegistryKey
{
public:
    RegistryKey() = default;

    bool isOpen() const { return m_open; }
    // Sets the value name (created when missing) to a REG_DWORD. False when
    // the key is not open or the registry cannot be read or written.
    bool setDword(const QString &name, quint32 value);
    // The REG_DWORD value name, or nothing when the key, the value or the
    // registry is not there.
    std::optional<quint32> dword(const QString &name) const;
    void close() { m_open = false; }

private:
    friend RegistryKey OpenRegistryKey(RegistryRoot, const QString &);
    friend RegistryKey CreateRegistryKey(RegistryRoot, const QString &);
    RegistryKey(RegistryRoot root, const QString &path) : m_root(root), m_path(path), m_open(true) {}

    RegistryRoot m_root = RegistryRoot::LocalMachine;
    QString m_path;
    bool m_open = false;
};

// Opens an existing key ("Comm", "ControlPanel\AT570Key"); the result is not
// open when the key does not exist or the registry cannot be read.
RegistryKey OpenRegistryKey(RegistryRoot root, const QString &subKey);

// Opens a key, creating it and its missing parents first; the result is not
// open when the registry cannot be read or written.
RegistryKey CreateRegistryKey(RegistryRoot root, const QString &subKey);

// Flushes the registry. On this device that also saves the registry image
// when HKLM "SYSTEM\DOT\REGLock" "EnableSave" is 1. False when the registry
// cannot be read, or when the image was due and could not be written.
bool FlushRegistry(RegistryRoot root);

// Host path of the file that holds the registry.
QString RegistryFile();

// The device path of the registry image the flush writes: "\Flash Disk\registry.dat".
QString RegistryImageFile();

} // namespace platform
