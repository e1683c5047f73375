#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QFile>
#include <QString>
#include <QStringList>

// Files as the tests write them and read what lands in them, byte for byte.

// The bytes of a file, or an empty array when it cannot be read.
QByteArray fileBytes(const QString& path);
// Writes a file whole, making its folder when it is missing.
void writeBytes(const QString& path, const QByteArray& bytes);

// A line file's bytes for plain values: each value in Latin-1 followed by CR LF.
QByteArray linesOf(const QStringList& values);

// The lines of a line file, without their CR LF.
QByteArrayList fileLines(const QByteArray& bytes);

// `bytes` of a line file with line `number` (from 1) replaced.
QByteArray withLine(const QByteArray& bytes, int number, const QByteArray& line);

// A file's or folder's permissions as the octal digits of its mode: "0600" is read and
// write for its owner alone.
QString fileMode(const QString& path);
// The same of permissions as Qt gives them (of a file still open, say).
QString fileMode(QFile::Permissions permissions);
