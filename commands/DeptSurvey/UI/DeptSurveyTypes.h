#pragma once

// Registers the collection pointer types by the names that property declarations use. The command
// calls it once before any view model exists.
void registerDeptSurveyMetaTypes();

// Registers the module's creatable QML types under uri (version 1.0), the meta types included.
void registerDeptSurveyQmlTypes(const char* uri = "DeptSurvey");
