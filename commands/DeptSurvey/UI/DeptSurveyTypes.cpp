/*
 * Registers the survey collection pointer types under their spelled names so properties declared
 * with those names resolve. It also exposes the address model and the collection base to QML.
 */
#include "DeptSurveyTypes.h"

#include "AddressModel.h"
#include "DeptSurveyImgModels.h"
#include "ObservableCollection.h"

#include <QMetaType>
#include <QtQml>

void registerDeptSurveyMetaTypes()
{
    qRegisterMetaType<ObservableCollection<DeptSurveyImgModel*>*>("ObservableCollection<DeptSurveyImgModel*>*");
    qRegisterMetaType<ObservableCollection<DeptSurveyImgFormModel*>*>(
        "ObservableCollection<DeptSurveyImgFormModel*>*");
    qRegisterMetaType<ObservableCollection<CAddressDetailsModel*>*>("ObservableCollection<CAddressDetailsModel*>*");
}

void registerDeptSurveyQmlTypes(const char* uri)
{
    registerDeptSurveyMetaTypes();
    qmlRegisterType<CAddressDetailsModel>(uri, 1, 0, "CAddressDetailsModel");
    // QML may name the collection type but not create it; the string is the error shown if it
    // tries.
    qmlRegisterUncreatableType<ObservableCollectionMeta>(uri, 1, 0, "ObservableCollection",
                                                        QStringLiteral("Lists are created by the view model"));
}
