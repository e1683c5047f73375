#include "platform/registry.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace platform {

namespace {

#ifdef Q_OS_WIN

class Win32Registry : public Registry {
public:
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

} // namespace platform
