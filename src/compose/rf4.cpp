#include "rf4.h"

#include "clock.h"
#include "expansion.h"
#include "form1.h"
#include "rf5.h"
#include "rfmodule.h"
#include "textrules.h"
#include "toolkit.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

using toolkit::make;

rf4::rf4(RFMODULE& module) : m(module)
{
    toolkit::setUpWindow(this, QStringLiteral("rf4"), QStringLiteral("reference preparation"),
                         {QColor(0, 255, 255), Qt::black,
                          toolkit::font(QStringLiteral("MS Sans Serif"), 8.25, true)},
                         {1095, 1365, 9480, 6795});

    struct Box {
        int left, top;
        const char16_t* caption;
    };
    static const Box boxes[16] = {
        {2040, 480, u"school"},
        {2040, 1080, u"writer's name"},
        {2040, 1680, u"writer's position"},
        {2040, 2280, u"date"},
        {2040, 2880, u"student's gender"},
        {2040, 3480, u"given name - student"},
        {2040, 4200, u"family name - student"},
        {7080, 480, u"student's class"},
        {7080, 1080, u"time at school"},
        {7080, 1680, u"enrolment month/year"},
        {7080, 2280, u"leaving month/year"},
        {7080, 2880, u"previous school"},
        {7080, 3480, u"clubs"},
        {7080, 4080, u"sports"},
        {7080, 4680, u"final year level "},
        {120, 5040, u"relationships phrase"},
    };
    const toolkit::Look boxLook(QColor(192, 255, 255), QColor(0, 0, 128));
    const toolkit::Look labelLook(QColor(0, 0, 128), Qt::white);
    for (int i = 0; i < 16; ++i) {
        const Box& b = boxes[i];
        const int width = i == 4 ? 735 : i == 15 ? 4455 : 2295;
        Text1[i] = make<QLineEdit>(this, toolkit::indexed(QStringLiteral("Text1"), i), QString(),
                                   {b.left, b.top, width, i == 5 ? 360 : 375}, boxLook);
        const QString label = toolkit::indexed(QStringLiteral("Label1"), i);
        const QString caption = QString::fromUtf16(b.caption);
        if (i == 15) {
            Label1[i] = make<QLabel>(this, label, caption, {1560, 4800, 1815, 255},
                                     {labelLook.background, labelLook.text,
                                      toolkit::font(QStringLiteral("Small Fonts"), 6, true)});
            Label1[i]->setAlignment(Qt::AlignCenter);
        } else {
            Label1[i] = make<QLabel>(this, label, caption,
                                     {b.left < 5000 ? 120 : 5160, b.top, 1935, 255}, labelLook);
        }
        Label1[i]->setBuddy(Text1[i]); // a screen reader names the box by its label
        Label1[i]->setFrameShape(QFrame::Box);
    }
    Text1[5]->setAlignment(Qt::AlignCenter);
    Text1[5]->setFont(toolkit::font(QStringLiteral("MS Sans Serif"), 9.75, true));
    for (int i = 0; i < 16; ++i) {
        if (i == 4)
            Text1[i]->setText(QStringLiteral("M"));
        else if (i != 5 && i != 11 && i != 15)
            Text1[i]->setText(QStringLiteral(" "));
    }

    Text2 = make<QPlainTextEdit>(
        this, QStringLiteral("Text2"), QStringLiteral("hint line"), {0, 0, 9615, 375},
        {Qt::white, QColor(0, 0, 192), toolkit::font(QStringLiteral("Arial"), 9, true, true)});

    Text3 =
        make<QLineEdit>(this, QStringLiteral("Text3"), QString(), {7080, 5280, 2295, 375}, boxLook);
    Text3->setText(QStringLiteral(" "));
    auto* savedAs = make<QLabel>(this, QString(), QStringLiteral("reference saved as"),
                                 {5160, 5280, 1935, 255}, labelLook);
    savedAs->setBuddy(Text3);
    savedAs->setFrameShape(QFrame::Box);

    Command1 =
        make<QPushButton>(this, QStringLiteral("Command1"),
                          QStringLiteral("ok - proceed with reference"), {1080, 5760, 3135, 375});
    Command2 = make<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("change"),
                                 {2760, 2880, 1575, 375});
    Command3 =
        make<QPushButton>(this, QStringLiteral("Command3"),
                          QStringLiteral("cancel - return to menu"), {5040, 5760, 3135, 375});

    for (int i = 0; i < 16; ++i) {
        toolkit::onGotFocus(Text1[i], [this, i] { Text1_GotFocus(i); });
        toolkit::onLostFocus(Text1[i], [this, i] { Text1_LostFocus(i); });
    }
    connect(Command1, &QPushButton::clicked, this, &rf4::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &rf4::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &rf4::Command3_Click);

    // The gender box comes after the relationships phrase, the given name before the family
    // name.
    Text2->setTabChangesFocus(true);
    QList<QWidget*> order{Command1, Text1[0], Text1[1], Text1[2], Text1[3], Command2};
    for (int i = 5; i <= 15; ++i)
        order.append(Text1[i]);
    order << Text1[4] << Text2 << Text3 << Command3;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void rf4::showWithOpeningHint()
{
    show();
    raise();
    activateWindow();
    Text2->setPlainText(
        QStringLiteral("click in the boxes you wish to change or used tab to proceed down the "
                       "page. You do not need to type capitals - they will be inserted by the "
                       "program where needed"));
    toolkit::announce(Text2);
}

void rf4::Text1_GotFocus(int index)
{
    QString hint;
    if (index == 1)
        hint = QStringLiteral(
            "include qualifications after the name if you wish to have them printed");
    else if (index == 8)
        hint = QStringLiteral("write this as 'five years' or 'six months' or 'three terms'");
    else if (index == 15)
        hint = QStringLiteral("this is not needed for most students - few sentences use it");
    Text2->setPlainText(hint);
    // Heard with the box, as it is read beside it.
    Text1[index]->setAccessibleDescription(hint);
}

void rf4::Text1_LostFocus(int index)
{
    QLineEdit* box = Text1[index];
    // The school and the writer that go into a reference come from the basic information.
    if (index == 0)
        box->setText(m.SchoolName);
    if (index == 1)
        box->setText(m.SignatureName);
    if (index != 8 && index <= 11) {
        QString text = box->text();
        RFMODULE::CapitalizeWords(text);
        box->setText(text);
        // As when the box is filled: a text longer than the box shows its start.
        box->setCursorPosition(0);
    }
    if (index == 6) {
        Text3->setText(
            textrules::referenceNameOnFamilyName(m.SavePath, Text1[6]->text(), Text1[5]->text()));
    }
}

void rf4::Command1_Click()
{
    m.form1->Text1->clear();
    const auto& words = expansion::genderWords(
        Text1[4]->text() == u"M" ? expansion::Gender::Male : expansion::Gender::Female);
    std::copy(words.begin(), words.end(), m.GenderWords.begin() + 1);
    m.WriterName = m.SignatureName;
    const auto box = [this](int index) { return textrules::trimLeft(Text1[index]->text()); };
    m.WriterPosition = box(2);
    m.RelationshipsPhrase = box(15);
    m.StudentGender = textrules::trimBoth(Text1[4]->text());
    m.GivenName = box(5);
    m.FamilyName = box(6);
    m.EnrolmentDate = box(9);
    m.LeavingDate = box(10);
    m.TimeAtSchool = box(8);
    m.Clubs = box(12);
    m.Sports = box(13);
    m.FinalYearLevel = box(14);
    m.PreviousSchool = box(11);
    m.ReferenceFileName = textrules::trimBoth(Text3->text());
    toolkit::setCaption(m.form5.get(), QStringLiteral("Preparing a reference for ") + m.GivenName +
                                           QStringLiteral("  ") + m.FamilyName);
    m.SaveStudentDetails();
    hide();
    m.form5->showNormal();
    m.form5->raise();
    m.form5->activateWindow();
    m.CurrentSentence = 1;
    m.ShowSentenceChoices();
    m.form1->Text1->show();
}

void rf4::Command2_Click()
{
    Text1[4]->setText(Text1[4]->text() == u"M" ? QStringLiteral("F") : QStringLiteral("M"));
}

void rf4::Command3_Click()
{
    m.ResetMainWindow();
    hide();
}

void rf4::closeEvent(QCloseEvent* event)
{
    // The title-bar button leaves the form as "cancel - return to menu" does.
    Command3_Click();
    event->accept();
}

void rf4::showStudentDetails()
{
    Text1[2]->setText(m.WriterPosition);
    Text1[4]->setText(m.StudentGender);
    Text1[5]->setText(m.GivenName);
    Text1[6]->setText(m.FamilyName);
    Text1[9]->setText(m.EnrolmentDate);
    Text1[10]->setText(m.LeavingDate);
    Text1[8]->setText(m.TimeAtSchool);
    Text1[12]->setText(m.Clubs);
    Text1[13]->setText(m.Sports);
    Text1[14]->setText(m.FinalYearLevel);
    Text1[11]->setText(m.PreviousSchool);
    Text1[3]->setText(textrules::dateText(platform::today()));
    // A long club list reads from its start, not from where the cursor lands after setText.
    for (QLineEdit* box : Text1)
        box->setCursorPosition(0);
    Text3->setText(
        textrules::referenceNameOnLoading(m.SavePath, Text1[6]->text(), Text1[5]->text()));
}
