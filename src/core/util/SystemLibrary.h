#pragma once

#include <QLibrary>
#include <QString>

#include <type_traits>

// A system library opened when it is first needed instead of linked: linked, every start would
// map it and resolve its relocations before the first screen, for a feature most starts never
// use. Loaded, it stays for the life of the process (only unload() would unload it).
//
//   struct Api { decltype(&foo_new) fooNew = nullptr; };
//   static const Api* api = SystemLibrary::open<Api>("foo", "1", "Reader", [](SystemLibrary& l, Api& a) {
//       l.bind(a.fooNew, "foo_new");
//   });
//
// open() gives the functions, or null when the library or one of them is missing; that is
// logged once, with who wanted it, and the caller goes on without the feature. A caller that
// reports the reason itself binds on an instance and asks ok() and error().
class SystemLibrary {
public:
    SystemLibrary(const QString& name, const QString& version);

    bool ok() const { return ok_; }
    // Why the library or one of its functions is missing.
    QString error() const { return error_; }

    template <class Api, class Bind>
    static const Api* open(const QString& name, const QString& version, const QString& user, Bind bindAll)
    {
        static Api api;
        SystemLibrary library(name, version);
        if (library.ok_)
            bindAll(library, api);
        return library.finish(user) ? &api : nullptr;
    }

    // Nothing is looked up in a library that did not load.
    template <class Fn>
    void bind(Fn& fn, const char* symbol)
    {
        static_assert(std::is_pointer_v<Fn>);
        if (!ok_) {
            fn = nullptr;
            return;
        }
        fn = reinterpret_cast<Fn>(library_.resolve(symbol));
        if (!fn)
            missing(symbol);
    }

private:
    void missing(const char* symbol);
    bool finish(const QString& user);

    QLibrary library_;
    bool ok_ = false;
    QString error_;
};
