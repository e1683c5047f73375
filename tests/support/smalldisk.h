#pragma once

#include <QString>

// A small disk of its own for a folder: a tmpfs of `size` bytes mounted over it with the
// folder's files copied onto it, so that a test can fill it up or make it read-only. Mounting
// needs root; where it is refused, mounted() is false and refusal() says why. When it goes it
// is unmounted, and the folder's own files, untouched beneath it, are there again.
class SmallDisk {
public:
    SmallDisk(const QString& folder, qint64 size);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return isMounted; }
    QString refusal() const { return refused; }

    // Fills it with a file of its own, leaving at least `room` bytes free (the disk counts in
    // pages of 4 KiB; 0 leaves none).
    bool fill(qint64 room = 0);
    // Takes the filling away.
    void empty();
    bool makeReadOnly();

private:
    QString folder;
    QString filling;
    QString refused;
    bool isMounted = false;
};
