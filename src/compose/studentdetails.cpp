#include "rf4.h"
#include "rfmodule.h"

#include <QLineEdit>

void RFMODULE::LoadLastStudent()
{
    readStudentDetails();
    form4->Text1[0]->setText(SavedSchoolName);
    form4->Text1[1]->setText(SavedWriterName);
    form4->showStudentDetails();
}

void RFMODULE::SaveStudentDetails() {}

void RFMODULE::ShowSentenceChoices() {}
