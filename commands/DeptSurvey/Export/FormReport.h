#pragma once

#include "OverviewReport.h"

#include <QVector>

class CUnitSurveyFromModel;
class DeptSurveyFromModel;

namespace OVERVIEWEXPORT {

// One row of a form as the page lays it out: the label it shows and the property of the form
// model behind the value; a row without a property is a section heading.
struct FormRowSpec
{
    const char* label;
    const char* property;
};

// The rows of the project form and of the unit form, in the order the page shows them.
const QVector<FormRowSpec>& DeptFormRows();
const QVector<FormRowSpec>& UnitFormRows();

// The rows with the values the form shows: option codes as their texts, the address as text,
// amounts as the page formats them.
QVector<ReportField> DeptFormFields(const DeptSurveyFromModel& form);
QVector<ReportField> UnitFormFields(const CUnitSurveyFromModel& form);

}  // namespace OVERVIEWEXPORT
