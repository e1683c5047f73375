/*
 * Shapes a reference for the place it is sent to, counts its characters and keeps the school's
 * settings for it in a CSV file. finished() picks the shape: ucasReference for UCAS, letter for
 * the two framed destinations, the third section untouched otherwise. finishedCount makes the same
 * choice for the number that overLimit compares with a limit. ucasSections takes apart what
 * ucasReference joined, which works because both use heading(). read and write likewise share the
 * setting names.
 */
#include "core/destination.h"

#include "core/csvtable.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace destination {

namespace {

// Indexed by Destination, so the order must follow the enum. The names also form the limit
// settings in the file, so a changed name leaves a limit saved under the old one unread.
const char16_t* const Names[] = {u"as the bank writes it", u"UCAS", u"sixth form or college",
                                 u"apprenticeship or employment"};
// ucasSections compares whole lines with these, so a reference joined under other headings would
// no longer come apart.
const char16_t* const Headings[] = {u"Establishment details", u"Extenuating circumstances",
                                    u"Other supportive information"};

QStringList fileHeading()
{
    return {QStringLiteral("setting"), QStringLiteral("value")};
}

const QString StatementSetting = QStringLiteral("school statement");
const QString OpeningSetting = QStringLiteral("opening");
const QString ClosingSetting = QStringLiteral("closing");

QString limitSetting(int d)
{
    return QStringLiteral("limit ") + nameOf(Destination(d));
}

bool blank(const QString& line)
{
    return line.trimmed().isEmpty();
}

// A paragraph's lines compared without blanks at their ends or empty lines.
QStringList linesOf(const QString& paragraph)
{
    QStringList lines;
    for (const QString& line : paragraph.split(u'\n')) {
        if (!blank(line))
            lines.append(line.trimmed());
    }
    return lines;
}

} // namespace

QString nameOf(Destination destination)
{
    return QString::fromUtf16(Names[destination]);
}

Destination named(const QString& name)
{
    for (int d = 0; d < Count; ++d) {
        if (name == nameOf(Destination(d)))
            return Destination(d);
    }
    return AsTheBankWritesIt;
}

bool framed(Destination destination)
{
    return destination == SixthFormOrCollege || destination == ApprenticeshipOrEmployment;
}

QString heading(int section)
{
    return QString::fromUtf16(Headings[section]);
}

// A CR adds nothing, so CR LF and LF both count 2: "a\r\nb" gives 1 + 0 + 2 + 1 = 4.
qsizetype counted(const QString& text)
{
    qsizetype count = 0;
    for (const QChar c : text) {
        if (c == u'\n')
            count += 2;
        else if (c != u'\r')
            ++count;
    }
    return count;
}

qsizetype sectionCount(int section, const QString& text)
{
    // As it is sent: without blanks or line breaks at either end.
    const QString sent = text.trimmed();
    if (sent.isEmpty())
        return 0;
    // The 2 is the line break after the heading. The empty line that ucasReference puts between
    // sections is not in the count, so ucasCount can be lower than counted() of the joined text.
    return counted(heading(section)) + 2 + counted(sent);
}

qsizetype ucasCount(const SectionTexts& sections)
{
    qsizetype count = 0;
    for (int s = 0; s < Sections; ++s)
        count += sectionCount(s, sections[s]);
    return count;
}

QString ucasReference(const SectionTexts& sections)
{
    QStringList parts;
    for (int s = 0; s < Sections; ++s) {
        if (!blank(sections[s]))
            parts.append(heading(s) + u'\n' + sections[s].trimmed());
    }
    return parts.join(QStringLiteral("\n\n"));
}

std::optional<SectionTexts> ucasSections(const QString& text)
{
    // Without its CRs a text with CR LF line ends still has lines equal to the headings.
    const QStringList lines = QString(text).remove(u'\r').split(u'\n');
    const auto sectionAt = [](const QString& line) {
        for (int s = 0; s < Sections; ++s)
            if (line == heading(s))
                return s;
        return -1;
    };
    if (lines.isEmpty() || sectionAt(lines.first()) < 0)
        return std::nullopt;
    SectionTexts sections;
    int section = -1;
    QStringList body;
    // Trimming takes off the empty line that parted this section from the next heading.
    const auto close = [&] {
        if (section >= 0)
            sections[section] = body.join(u'\n').trimmed();
        body.clear();
    };
    for (const QString& line : lines) {
        // A heading stands after a blank line, or first: a sentence that only reads like one
        // stays in its section.
        const int next = sectionAt(line);
        // An ordinary line gives -1, which is not above any section. As the number must rise, a
        // repeated heading or one out of order stays as text: below section 2, a line
        // "Establishment details" gives 0 and is kept in the body.
        if (next > section && (body.isEmpty() || body.last().trimmed().isEmpty())) {
            close();
            section = next;
        } else {
            body.append(line);
        }
    }
    // No heading follows the last section, so it is stored here.
    close();
    return sections;
}

QString portalText(const QString& text)
{
    // A blank must follow the mark, so a line that begins "-5" keeps its sign.
    static const QRegularExpression bullet(
        QStringLiteral("^\\s*[\\x{2022}\\x{25E6}\\x{25AA}\\x{2023}\\x{00B7}\\x{2013}*-]\\s+"));
    QStringList lines = QString(text).remove(u'\r').replace(u'\t', u' ').split(u'\n');
    for (QString& line : lines) {
        // The bullet goes before the blanks at the end: "- " becomes empty, whereas chopped first
        // it would be "-", which the pattern no longer matches.
        line.remove(bullet);
        while (line.endsWith(u' '))
            line.chop(1);
    }
    while (!lines.isEmpty() && lines.first().trimmed().isEmpty())
        lines.removeFirst();
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines.join(u'\n');
}

QString overLimit(Destination destination, qsizetype count, int limit)
{
    if (limit <= 0 || count <= limit)
        return QString();
    // A fixed locale groups the digits as 4,000 whatever the computer's own settings are.
    const QLocale english(QLocale::English);
    const QString over = english.toString(count - limit);
    const QString most = english.toString(limit);
    const QString unit =
        count - limit == 1 ? QStringLiteral("character") : QStringLiteral("characters");
    // A school that set UCAS's limit to 3,500 gets the general wording, since that number is not
    // UCAS's own.
    if (destination == Ucas && limit == UcasLimit)
        return QStringLiteral("%1 %2 over UCAS's %3").arg(over, unit, most);
    return QStringLiteral("%1 %2 over the limit of %3").arg(over, unit, most);
}

bool isSalutation(const QString& line)
{
    static const QRegularExpression salutation(
        QStringLiteral("^\\s*(to whom it may concern|dear\\s.*\\S)\\s*[,:]?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    return salutation.match(line).hasMatch();
}

bool isSignOff(const QString& paragraph)
{
    static const QRegularExpression signOff(
        QStringLiteral("^\\s*yours\\s+(faithfully|sincerely)\\s*,?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    return signOff.match(paragraph).hasMatch();
}

QString letter(const QString& text, const QString& opening, const QString& closing,
               const QString& signature)
{
    // Paragraphs, as runs of lines between empty ones.
    QList<QStringList> paragraphs;
    // Several empty lines in a row end one paragraph just as one does, so the joined letter has a
    // single empty line between paragraphs.
    bool inParagraph = false;
    for (const QString& line : QString(text).remove(u'\r').split(u'\n')) {
        if (blank(line)) {
            inParagraph = false;
            continue;
        }
        if (!inParagraph)
            paragraphs.append(QStringList());
        paragraphs.last().append(line);
        inParagraph = true;
    }
    // Only the line itself is taken out; text directly below it stays as the first paragraph.
    if (!paragraphs.isEmpty() && isSalutation(paragraphs.first().first())) {
        paragraphs.first().removeFirst();
        if (paragraphs.first().isEmpty())
            paragraphs.removeFirst();
    }
    // The signature is taken off before the sign-off is looked for, because the sign-off is
    // recognised only as the last paragraph. In the header's example four paragraphs become three
    // without the salutation, two without the signature and one without the sign-off.
    QStringList signatureBlock;
    const QStringList signatureLines = linesOf(signature);
    if (!paragraphs.isEmpty() && !signatureLines.isEmpty() &&
        linesOf(paragraphs.last().join(u'\n')) == signatureLines)
        signatureBlock = paragraphs.takeLast();
    // Joined with blanks, a sign-off broken over two lines is recognised too.
    if (!paragraphs.isEmpty() && isSignOff(paragraphs.last().join(u' ')))
        paragraphs.removeLast();

    QStringList parts;
    if (!blank(opening))
        parts.append(opening.trimmed());
    for (const QStringList& paragraph : paragraphs)
        parts.append(paragraph.join(u'\n'));
    if (!blank(closing))
        parts.append(closing.trimmed());
    if (!signatureBlock.isEmpty())
        parts.append(signatureBlock.join(u'\n'));
    return parts.join(QStringLiteral("\n\n"));
}

Read read(const QString& path)
{
    const csvtable::OwnFile file =
        csvtable::readOwnFile(path, fileHeading(), QString::fromUtf16(What));
    // The empty braces give the defaults of Settings, which stand for each setting without a row,
    // and for all of them when the file is missing or damaged.
    Read read{{}, file.outcome, file.keptAs};
    for (const csvtable::Row& row : file.rows) {
        const QString& setting = row.fields[0];
        const QString& value = row.fields[1];
        if (setting == StatementSetting)
            read.settings.schoolStatement = value;
        else if (setting == OpeningSetting)
            read.settings.opening = value;
        else if (setting == ClosingSetting)
            read.settings.closing = value;
        for (int d = 0; d < Count; ++d) {
            // A value that is no whole number reads as 0 and a negative one is raised to 0, and 0
            // means no limit.
            if (setting == limitSetting(d))
                read.settings.limits[d] = std::max(0, value.toInt());
        }
    }
    return read;
}

fileio::Outcome write(const QString& path, const Settings& settings)
{
    // The heading must come first, as readOwnFile takes a file without it for damaged.
    QByteArray bytes = csvtable::row(fileHeading());
    bytes += csvtable::row({StatementSetting, settings.schoolStatement});
    bytes += csvtable::row({OpeningSetting, settings.opening});
    bytes += csvtable::row({ClosingSetting, settings.closing});
    for (int d = 0; d < Count; ++d)
        bytes += csvtable::row({limitSetting(d), QString::number(settings.limits[d])});
    return fileio::writeAll(path, bytes);
}

QString finished(Destination destination, const SectionTexts& sections, const Settings& settings,
                 const QString& signature)
{
    if (destination == Ucas)
        return ucasReference(sections);
    if (framed(destination))
        return letter(sections[2], settings.opening, settings.closing, signature);
    return sections[2];
}

qsizetype finishedCount(Destination destination, const SectionTexts& sections,
                        const Settings& settings, const QString& signature)
{
    if (destination == Ucas)
        return ucasCount(sections);
    return counted(finished(destination, sections, settings, signature));
}

} // namespace destination
