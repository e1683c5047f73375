#include "rf4.h"

#include "clock.h"
#include "rfmodule.h"
#include "textrules.h"
#include "toolkit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using toolkit::place;

rf4::rf4(RFMODULE& module) : m(module)
{
    setObjectName(QStringLiteral("rf4"));
    setWindowTitle(QStringLiteral("reference preparation"));
    toolkit::placeWindow(this, 1095, 1365, 9480, 6795);
    toolkit::colour(this, QColor(0, 255, 255), Qt::black);
    setFont(toolkit::font(QStringLiteral("MS Sans Serif"), 8.25, true));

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
    for (int i = 0; i < 16; ++i) {
        const Box& b = boxes[i];
        const QString caption = QString::fromUtf16(b.caption);
        auto* box = new QLineEdit(this);
        toolkit::name(box, toolkit::indexed(QStringLiteral("Text1"), i), caption);
        toolkit::colour(box, QColor(192, 255, 255), QColor(0, 0, 128));
        const int width = i == 4 ? 735 : i == 15 ? 4455 : 2295;
        place(box, b.left, b.top, width, i == 5 ? 360 : 375);
        Text1[i] = box;

        auto* label = new QLabel(caption, this);
        toolkit::name(label, toolkit::indexed(QStringLiteral("Label1"), i), caption);
        toolkit::colour(label, QColor(0, 0, 128), Qt::white);
        label->setFrameShape(QFrame::Box);
        if (i == 15) {
            place(label, 1560, 4800, 1815, 255);
            label->setAlignment(Qt::AlignCenter);
            label->setFont(toolkit::font(QStringLiteral("Small Fonts"), 6, true));
        } else {
            place(label, b.left < 5000 ? 120 : 5160, b.top, 1935, 255);
        }
        Label1[i] = label;
    }
    Text1[5]->setAlignment(Qt::AlignCenter);
    Text1[5]->setFont(toolkit::font(QStringLiteral("MS Sans Serif"), 9.75, true));
    for (int i = 0; i < 16; ++i) {
        if (i == 4)
            Text1[i]->setText(QStringLiteral("M"));
        else if (i != 5 && i != 11 && i != 15)
            Text1[i]->setText(QStringLiteral(" "));
    }

    Text2 = new QPlainTextEdit(this);
    toolkit::name(Text2, QStringLiteral("Text2"), QStringLiteral("hint line"));
    place(Text2, 0, 0, 9615, 375);
    toolkit::colour(Text2, Qt::white, QColor(0, 0, 192));
    Text2->setFont(toolkit::font(QStringLiteral("Arial"), 9, true, true));

    Text3 = new QLineEdit(QStringLiteral(" "), this);
    toolkit::name(Text3, QStringLiteral("Text3"), QStringLiteral("reference saved as"));
    place(Text3, 7080, 5280, 2295, 375);
    toolkit::colour(Text3, QColor(192, 255, 255), QColor(0, 0, 128));
    auto* savedAs = new QLabel(QStringLiteral("reference saved as"), this);
    toolkit::colour(savedAs, QColor(0, 0, 128), Qt::white);
    savedAs->setFrameShape(QFrame::Box);
    place(savedAs, 5160, 5280, 1935, 255);

    const auto button = [this](const QString& objectName, const QString& caption, int left,
                               int top, int width) {
        auto* b = new QPushButton(caption, this);
        toolkit::name(b, objectName, caption);
        place(b, left, top, width, 375);
        return b;
    };
    Command1 = button(QStringLiteral("Command1"), QStringLiteral("ok - proceed with reference"),
                      1080, 5760, 3135);
    Command2 = button(QStringLiteral("Command2"), QStringLiteral("change"), 2760, 2880, 1575);
    Command3 = button(QStringLiteral("Command3"), QStringLiteral("cancel - return to menu"), 5040,
                      5760, 3135);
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
    Text3->setText(
        textrules::referenceNameOnLoading(m.SavePath, Text1[6]->text(), Text1[5]->text()));
}
