#pragma once

#include <QString>
#include <QtGlobal>

// The system registry, as its three calls give it: open a key, read a value, close the key.
// On Windows these are the Win32 calls; elsewhere there is a registry without any keys.
namespace platform {

class Registry {
public:
    using Key = quintptr;

    // Root keys and value types, as the Win32 headers number them.
    static constexpr quint32 LocalMachine = 0x80000002;
    static constexpr quint32 TextType = 1;   // REG_SZ
    static constexpr quint32 NumberType = 4; // REG_DWORD, little-endian
    // Reading values and the key's security information, nothing more (KEY_READ).
    static constexpr quint32 ReadAccess = 0x20019;

    virtual ~Registry() = default;

    // Opens `path` under `root` with the access rights asked for; false when the key does
    // not exist or the rights are refused.
    virtual bool open(quint32 root, const QString& path, quint32 access, Key* key) = 0;

    // Reads the value `name` into `buffer`, which holds `capacity` bytes. On success `type`
    // and `size` give the value's type and its length in bytes. Fails when there is no such
    // value or it is longer than the buffer.
    virtual bool query(Key key, const QString& name, char* buffer, quint32 capacity, quint32* type,
                       quint32* size) = 0;

    virtual void close(Key key) = 0;
};

// This system's registry.
Registry& systemRegistry();

// What readValue made of a value. Unusable is a value that was read but reported as empty.
enum class ValueRead { NotRead, Read, Unusable };
// Reads the value `name` of the key `path` under `root` with read access alone, which is all a
// user who is not an administrator is granted on the machine's keys: a text value into `text`,
// or a 32-bit number as its decimal text; a value of another type leaves `text` as it was.
// NotRead empties `text`.
ValueRead readValue(Registry& registry, quint32 root, const QString& path, const QString& name,
                    QString& text);

} // namespace platform
