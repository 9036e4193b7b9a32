#pragma once

#include <typeinfo>

class QQmlEngine;

// What the application hands a QML engine for the objects that engine makes itself: singletons in
// their create() and elements such as page hosts find the application's services here rather than
// in process-wide instances. Each service is kept under its type; the engine does not own it, and
// whoever provides it keeps it alive for as long as the engine lives. GUI thread.
class QmlEngineServices {
public:
    template <class T>
    static void provide(QQmlEngine &engine, T &service)
    {
        store(engine, typeid(T).name(), &service);
    }

    // The service of type T given to `engine`, or null when none was (or `engine` is null).
    template <class T>
    static T *find(const QQmlEngine *engine)
    {
        return static_cast<T *>(lookUp(engine, typeid(T).name()));
    }

private:
    static void store(QQmlEngine &engine, const char *typeName, void *service);
    static void *lookUp(const QQmlEngine *engine, const char *typeName);
};
