/*
 * Maps registry-style keys and typed values onto a QSettings INI file. Key paths become QSettings
 * groups, and each value is stored as tagged text. OpenKey or OpenKeyReadOnly sets the open key,
 * and read and write resolve value names under it. CloseKey runs at the start of every OpenKey and
 * syncs the settings; it throws RegistryError, naming the first value written since the last save,
 * when the sync fails.
 */
#include "platform/RegistryKey.h"

#include <QStandardPaths>
#include <utility>

namespace platform {
namespace {

const QLatin1String kNumberTag("dword:");
const QLatin1String kTextTag("sz:");

// "\Software\A\" becomes "Software/A": backslashes turn into slashes and leading and trailing
// slashes are dropped.
QString groupOf(const QString& key) {
    QString group = key;
    group.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (group.startsWith(QLatin1Char('/')))
        group.remove(0, 1);
    while (group.endsWith(QLatin1Char('/')))
        group.chop(1);
    return group;
}

QString encodeText(const QString& value) {
    // A text that already begins with a tag gets a text tag in front, so read strips exactly one
    // tag: "dword:x" is stored as "sz:dword:x".
    return value.startsWith(kNumberTag) || value.startsWith(kTextTag) ? kTextTag + value : value;
}

QString encodeNumber(quint32 value) {
    // Example: 255 becomes dword:000000ff, and -1, written as its 32-bit pattern, becomes
    // dword:ffffffff.
    return kNumberTag + QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0'));
}

} // namespace

QString RegistryKey::defaultFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Orvanta/CurrentUser.ini");
}

RegistryKey::RegistryKey(const QString& file) : m_settings(file, QSettings::IniFormat) {}

// QSettings saves what is left when it ends; an error can no longer be reported then.
RegistryKey::~RegistryKey() = default;

bool RegistryKey::KeyExists(const QString& key) {
    m_settings.beginGroup(groupOf(key));
    // A key exists only when a value or a subgroup lies under it. A key opened with canCreate and
    // never written is therefore still missing afterwards.
    const bool exists = !m_settings.childKeys().isEmpty() || !m_settings.childGroups().isEmpty();
    m_settings.endGroup();
    return exists;
}

bool RegistryKey::OpenKey(const QString& key, bool canCreate) {
    // Closing first saves the writes to the previous key, and it can throw before the new key is
    // opened.
    CloseKey();
    if (!canCreate && !KeyExists(key))
        return false;
    m_key = groupOf(key);
    m_readOnly = false;
    return true;
}

bool RegistryKey::OpenKeyReadOnly(const QString& key) {
    if (!OpenKey(key, false))
        return false;
    m_readOnly = true;
    return true;
}

void RegistryKey::CloseKey() {
    m_key.clear();
    m_readOnly = false;
    save();
}

void RegistryKey::save() {
    if (m_firstUnsaved.isEmpty())
        return;
    // The name is taken and cleared before the sync, so a failed save is reported once, and a
    // later save with no new writes does nothing.
    const QString name = std::exchange(m_firstUnsaved, QString());
    m_settings.sync();
    if (m_settings.status() != QSettings::NoError)
        throw RegistryError(QStringLiteral("Failed to set data for '%1'").arg(name));
}

QString RegistryKey::pathOf(const QString& name) const {
    return m_key + QLatin1Char('/') + name;
}

std::optional<RegistryKey::Stored> RegistryKey::read(const QString& name) const {
    // With no key open, reads find nothing: ValueExists gives false and ReadString gives "".
    if (m_key.isEmpty())
        return std::nullopt;
    const QVariant value = m_settings.value(pathOf(name));
    if (!value.isValid())
        return std::nullopt;
    // A hand-written value with commas comes back as a list.
    const QString text = value.typeId() == QMetaType::QStringList
                             ? value.toStringList().join(QLatin1Char(','))
                             : value.toString();
    Stored stored;
    if (text.startsWith(kTextTag)) {
        stored.text = text.mid(kTextTag.size());
        return stored;
    }
    bool ok = false;
    const QString digits = text.mid(kNumberTag.size());
    stored.number = digits.toUInt(&ok, 16);
    // A number needs the tag and exactly eight hex digits. dword:000000ff gives 255, while
    // dword:ff is read as a string that holds the whole text.
    stored.isNumber = text.startsWith(kNumberTag) && ok && digits.size() == 8;
    stored.text = text;
    return stored;
}

bool RegistryKey::ValueExists(const QString& name) const {
    return read(name).has_value();
}

QString RegistryKey::ReadString(const QString& name) const {
    const auto stored = read(name);
    if (!stored)
        return QString();
    if (stored->isNumber)
        throw RegistryError(QStringLiteral("Invalid data type for '%1'").arg(name));
    return stored->text;
}

int RegistryKey::ReadInteger(const QString& name) const {
    const auto stored = read(name);
    if (!stored)
        throw RegistryError(QStringLiteral("Failed to get data for '%1'").arg(name));
    if (!stored->isNumber)
        throw RegistryError(QStringLiteral("Invalid data type for '%1'").arg(name));
    // The cast gives back the int that was written: ffffffff reads as -1.
    return static_cast<int>(stored->number);
}

bool RegistryKey::ReadBool(const QString& name) const {
    return ReadInteger(name) != 0;
}

void RegistryKey::write(const QString& name, const QString& encoded) {
    // Writing with no key open, or to a read-only key, throws before anything is set.
    if (m_key.isEmpty() || m_readOnly)
        throw RegistryError(QStringLiteral("Failed to set data for '%1'").arg(name));
    m_settings.setValue(pathOf(name), encoded);
    if (m_firstUnsaved.isEmpty())
        m_firstUnsaved = name;
}

void RegistryKey::WriteString(const QString& name, const QString& value) {
    write(name, encodeText(value));
}

void RegistryKey::WriteInteger(const QString& name, int value) {
    write(name, encodeNumber(static_cast<quint32>(value)));
}

void RegistryKey::WriteBool(const QString& name, bool value) {
    WriteInteger(name, value ? 1 : 0);
}

} // namespace platform
