#pragma once

#include "platform/registry.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QStringList>

#include <cstring>

// A registry the test fills. Like the machine's keys for a user who is no administrator,
// it refuses any access beyond reading. It counts the keys left open.
class MemoryRegistry : public platform::Registry {
public:
    struct Value {
        quint32 type;
        QByteArray data;
    };

    void addKey(const QString& path) { keys[path.toLower()]; }
    void setValue(const QString& path, const QString& name, quint32 type, const QByteArray& data)
    {
        keys[path.toLower()][name.toLower()] = Value{type, data};
    }

    QStringList keysOpened; // every key asked for, in order
    int openKeys = 0;

    bool open(quint32 root, const QString& path, quint32 access, Key* key) override
    {
        keysOpened.append(path);
        constexpr quint32 writeRights = 0x0002 | 0x0004 | 0x0020; // set, create, link
        if (root != LocalMachine || (access & writeRights) || !keys.contains(path.toLower()))
            return false;
        handles[++lastHandle] = path.toLower();
        *key = lastHandle;
        ++openKeys;
        return true;
    }

    bool query(Key key, const QString& name, char* buffer, quint32 capacity, quint32* type,
               quint32* size) override
    {
        const auto values = keys.value(handles.value(key));
        if (!values.contains(name.toLower()))
            return false;
        const Value& value = values[name.toLower()];
        if (quint32(value.data.size()) > capacity)
            return false; // more data than the buffer holds
        std::memcpy(buffer, value.data.constData(), value.data.size());
        *type = value.type;
        *size = quint32(value.data.size());
        return true;
    }

    void close(Key key) override
    {
        if (handles.remove(key))
            --openKeys;
    }

private:
    QHash<QString, QMap<QString, Value>> keys;
    QHash<Key, QString> handles;
    Key lastHandle = 0;
};
