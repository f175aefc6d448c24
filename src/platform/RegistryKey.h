#pragma once

#include <QSettings>
#include <optional>
#include <stdexcept>

namespace platform {

// A registry read or write that failed; the text names the value ("Failed to get data for 'Cap Lock'").
class RegistryError : public std::runtime_error {
public:
    explicit RegistryError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The current user's registry, kept in an INI file. Key paths and value names stay as the suite's programs
// write them ("\Software\Orvanta\Workstation", "Cap Lock"): every key path is taken from the root. Values
// keep their type: strings are stored as text, 32-bit numbers as "dword:" and eight hex digits (a string that
// would read like that is stored behind "sz:"). A key exists once it holds a value or a key below it.
class RegistryKey {
public:
    // <user config folder>/Orvanta/CurrentUser.ini
    static QString defaultFile();

    explicit RegistryKey(const QString& file = defaultFile());
    ~RegistryKey();

    bool KeyExists(const QString& key);
    // Opens a key for reading and writing; a missing key is made when canCreate is set, else false. Closes
    // the key that was open first.
    bool OpenKey(const QString& key, bool canCreate);
    // Opens an existing key for reading only; false when it is missing.
    bool OpenKeyReadOnly(const QString& key);
    // Saves what was written to the key and closes it; throws when the store cannot be saved.
    void CloseKey();

    // Values of the open key. Reading a missing value gives "" for a string and throws for a number; reading
    // a value of the other type throws.
    bool ValueExists(const QString& name) const;
    QString ReadString(const QString& name) const;
    int ReadInteger(const QString& name) const;
    bool ReadBool(const QString& name) const; // any number but 0 is true
    // Writes are saved together when the key is closed (or this object ends); writing to a key that is not
    // open for writing throws.
    void WriteString(const QString& name, const QString& value);
    void WriteInteger(const QString& name, int value);
    void WriteBool(const QString& name, bool value);

private:
    struct Stored {
        bool isNumber = false;
        QString text;
        quint32 number = 0;
    };
    std::optional<Stored> read(const QString& name) const;
    void write(const QString& name, const QString& encoded);
    void save();
    QString pathOf(const QString& name) const;

    mutable QSettings m_settings;
    QString m_key; // the open key as a QSettings group; empty when none is open
    bool m_readOnly = false;
    QString m_firstUnsaved; // the first value written since the last save, for the error text
};

} // namespace platform
