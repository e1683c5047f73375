/*
 * Loads and saves the last student's details and facts in the data folder, and turns the current
 * fields into the words put into a reference. chooseGenderWords() fills GenderWords, which
 * fillSubstitutions() reads together with the names, details and facts, so it has to run first. A
 * file that fails is told through the warning helpers and does not stop the work. onLargeFile()
 * lets long file work run through workOnFile when that is set.
 */
#include "state/sharedstate.h"

#include "core/textrules.h"
#include "platform/clock.h"

#include <QFileInfo>

#include <algorithm>
#include <span>

// Entry 0 is not a sentence, so 301 entries allow numbers up to 300: a SentenceCount of 250 gives
// 250, one of 320 gives 300. This keeps the result a valid index.
double SharedState::lastSentence() const
{
    return std::min(SentenceCount, double(ChosenSentences.size() - 1));
}

QString SharedState::dataFile(const char16_t* fileName) const
{
    return DataPath + QString::fromUtf16(fileName);
}

void SharedState::readStudentDetails()
{
    const QString path = dataFile(talvfiles::StudentFile);
    const talvfiles::StudentDetailsRead read = talvfiles::readStudentDetails(path);
    warnAbout(talvfiles::StudentWhat, path, read.outcome,
              QStringLiteral("The last student's missing details are left empty."));
    // The saved school and writer go to fields of their own, so the current SchoolName and
    // WriterName are not touched.
    SavedSchoolName = read.schoolName;
    SavedWriterName = read.writerName;
    studentDetails() = read.details;
}

void SharedState::SaveStudentDetails()
{
    const QString path = dataFile(talvfiles::StudentFile);
    const fileio::Outcome saved =
        talvfiles::writeStudentDetails(path, SchoolName, WriterName, studentDetails());
    // The reference goes ahead in any case; only the details kept for "review last reference"
    // stay as they were.
    warnAbout(talvfiles::StudentWhat, path, saved,
              QStringLiteral("The reference goes ahead with the details as typed, but \"review "
                             "last reference\" will show the details saved before."));
    // Only a teacher who gives facts gets their file.
    const QString factsPath = dataFile(studentfacts::FileName);
    // An existing file is also written when all facts are empty; otherwise facts the teacher
    // cleared would come back at the next read.
    if (std::any_of(facts.begin(), facts.end(), [](const QString& f) { return !f.isEmpty(); }) ||
        QFileInfo::exists(factsPath)) {
        warnAbout(studentfacts::What, factsPath, studentfacts::write(factsPath, facts),
                  QStringLiteral("The reference goes ahead with the facts as typed."));
    }
    fillSubstitutions();
}

void SharedState::readStudentFacts()
{
    const QString path = dataFile(studentfacts::FileName);
    const studentfacts::Read read = studentfacts::read(path);
    if (!read.outcome.ok()) {
        warn(fileio::unusedFileMessage(QString::fromUtf16(studentfacts::What), path, read.outcome,
                                       read.keptAs,
                                       QStringLiteral("the last student's facts are left empty.")));
    }
    facts = read.facts;
}

// The result is a snapshot: a later change to a name, a detail, a fact or the gender words shows
// only after another call.
void SharedState::fillSubstitutions()
{
    Substitutions =
        expansion::substitutions(SchoolName, WriterName, studentDetails(),
                                 std::span(GenderWords).subspan<1>(), platform::today(), facts);
}

// The words depend on GivenName too, so it must be set before. They go in from index 1, where
// fillSubstitutions() starts reading.
void SharedState::chooseGenderWords(const QString& gender)
{
    const auto words = expansion::genderWords(expansion::genderOf(gender), GivenName);
    std::copy(words.begin(), words.end(), GenderWords.begin() + 1);
}

void SharedState::warnAbout(const char16_t* what, const QString& path,
                            const fileio::Outcome& outcome, const QString& consequence)
{
    if (!outcome.ok())
        warn(fileio::message(QString::fromUtf16(what), path, outcome, consequence));
}

// The caller keeps `told` between calls. An empty message clears it, so a problem that went away
// and returns is told again, while one that persists is not.
void SharedState::warnAboutOnce(QString& told, const char16_t* what, const QString& path,
                                const fileio::Outcome& outcome, const QString& consequence)
{
    const QString message = fileio::message(QString::fromUtf16(what), path, outcome, consequence);
    if (!message.isEmpty() && message != told)
        warn(message);
    told = message;
}

// Callers pass work that fills their local variables and use these right after, so workOnFile has
// to finish the work before it returns.
void SharedState::onLargeFile(const QString& label, const QString& path,
                              const std::function<void()>& work)
{
    if (workOnFile)
        workOnFile(label, QFileInfo(path).size(), work);
    else
        work();
}

QStringList SharedState::referenceNames() const
{
    return {GivenName, FamilyName, SchoolName, PreviousSchool, WriterName};
}

QStringList SharedState::wordsNeverMarked() const
{
    // The names the reference is made of, and the class's, which no dictionary knows.
    QStringList names = referenceNames();
    for (const StudentName& student : classStudents())
        names << student.given << student.family;
    return names;
}

void SharedState::CapitalizeWords(QString& text)
{
    textrules::CapitalizeWords(text);
}
