#pragma once

#include <QMetaProperty>
#include <QObject>
#include <QSignalSpy>
#include <QVariant>

#include <gtest/gtest.h>

// Writes value to the named property and returns how often its notify signal fired.
inline int notifyCountOnWrite(QObject* object, const char* property, const QVariant& value)
{
    const QMetaObject* meta = object->metaObject();
    const int index = meta->indexOfProperty(property);
    EXPECT_GE(index, 0) << property;
    if (index < 0)
        return -1;
    const QMetaProperty metaProperty = meta->property(index);
    EXPECT_TRUE(metaProperty.hasNotifySignal()) << property;
    QSignalSpy spy(object, metaProperty.notifySignal());
    EXPECT_TRUE(metaProperty.write(object, value)) << property;
    return spy.count();
}

// Writes the property's current value back and returns how often its notify signal fired.
inline int notifyCountOnSameValue(QObject* object, const char* property)
{
    return notifyCountOnWrite(object, property, object->property(property));
}
