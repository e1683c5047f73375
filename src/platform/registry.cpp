/*
 * Reads single registry values and turns them into text. readValue opens the key, queries the
 * value into a fixed buffer and closes the key before it judges the result, so a failed query
 * leaves no key open. It knows only the Registry interface: on Windows the Win32 calls stand
 * behind it, elsewhere a registry whose open fails, so that a read there ends as NotRead.
 */
#include "platform/registry.h"

#include <QByteArray>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace platform {

namespace {

#ifdef Q_OS_WIN

class Win32Registry : public Registry {
public:
    // With 64-bit handles LocalMachine, 0x80000002, becomes 0xFFFFFFFF80000002. The key is written
    // only on success.
    bool open(quint32 root, const QString& path, quint32 access, Key* key) override
    {
        // The root handles are sign-extended 32-bit numbers.
        const auto rootKey =
            reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(root)));
        HKEY opened = nullptr;
        if (RegOpenKeyExA(rootKey, path.toLocal8Bit().constData(), 0, access, &opened) !=
            ERROR_SUCCESS)
            return false;
        *key = reinterpret_cast<Key>(opened);
        return true;
    }

    bool query(Key key, const QString& name, char* buffer, quint32 capacity, quint32* type,
               quint32* size) override
    {
        DWORD valueType = 0;
        // Goes in as the buffer's size and comes out as the value's length.
        DWORD length = capacity;
        if (RegQueryValueExA(reinterpret_cast<HKEY>(key), name.toLocal8Bit().constData(), nullptr,
                             &valueType, reinterpret_cast<BYTE*>(buffer), &length) != ERROR_SUCCESS)
            return false;
        *type = valueType;
        *size = length;
        return true;
    }

    void close(Key key) override { RegCloseKey(reinterpret_cast<HKEY>(key)); }
};

using SystemRegistry = Win32Registry;

#else

class NoKeys : public Registry {
public:
    bool open(quint32, const QString&, quint32, Key*) override { return false; }
    bool query(Key, const QString&, char*, quint32, quint32*, quint32*) override { return false; }
    void close(Key) override {}
};

using SystemRegistry = NoKeys;

#endif

} // namespace

Registry& systemRegistry()
{
    static SystemRegistry registry;
    return registry;
}

ValueRead readValue(Registry& registry, quint32 root, const QString& path, const QString& name,
                    QString& text)
{
    constexpr quint32 capacity = 1024;
    Registry::Key key = 0;
    if (!registry.open(root, path, Registry::ReadAccess, &key)) {
        text.clear();
        return ValueRead::NotRead;
    }
    QByteArray buffer(capacity, '\0');
    quint32 type = 0;
    quint32 size = 0;
    const bool read = registry.query(key, name, buffer.data(), capacity, &type, &size);
    registry.close(key);
    if (!read) {
        text.clear();
        return ValueRead::NotRead;
    }
    // Returns before text is touched, so the caller's earlier text stays, unlike after NotRead.
    if (size == 0)
        return ValueRead::Unusable;

    // A value stored with its terminating zero loses it.
    buffer.truncate(qMin(size, capacity));
    // A number loses at most a leading zero by this: 300 is stored as 2C 01 00 00, leaves 2C 01
    // 00, and gives the digits 00012C, which still read as 300.
    if (buffer.endsWith('\0'))
        buffer.chop(1);

    if (type == Registry::TextType) {
        text = QString::fromLocal8Bit(buffer);
    } else if (type == Registry::NumberType) {
        // Little-endian bytes, so the last one is the most significant.
        QString hex;
        for (auto byte = buffer.crbegin(); byte != buffer.crend(); ++byte)
            hex += QStringLiteral("%1").arg(uchar(*byte), 2, 16, QLatin1Char('0')).toUpper();
        // Digits that do not fit 64 bits fail to convert and are kept in hexadecimal after "&h".
        bool ok = false;
        const qulonglong number = hex.toULongLong(&ok, 16);
        text = ok ? QString::number(number) : QStringLiteral("&h") + hex;
    }
    return ValueRead::Read;
}

} // namespace platform
