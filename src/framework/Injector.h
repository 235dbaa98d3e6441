#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>

// One object per type for the context that owns this injector (each AppContext has its own, so
// two contexts share none), each made on its first injection. A type may be made with the
// injector (T(Injector&)) or default-constructed.
class Injector {
public:
    Injector() = default;
    Injector(const Injector&) = delete;
    Injector& operator=(const Injector&) = delete;
    ~Injector() { clear(); }

    // Destroys every singleton made, in reverse order of creation (later singletons may refer
    // to earlier ones), and forgets every mapping, so nothing is made again during a teardown.
    void clear()
    {
        factories_.clear();
        while (!created_.empty()) {
            const std::type_index k = created_.back();
            created_.pop_back();
            // Out of the table before it is destroyed: its destructor may still ask has<T>().
            std::shared_ptr<void> gone = instances_.take(k);
            gone.reset();
        }
        instances_.clear();
    }

    template <class T>
    void singleton()
    {
        factories_.insert(key<T>(), [this]() -> std::shared_ptr<void> {
            if constexpr (std::is_constructible_v<T, Injector&>)
                return std::make_shared<T>(*this);
            else
                return std::make_shared<T>();
        });
    }

    // An object that someone else owns (the bus, the context): handed out as it is.
    template <class T>
    void instance(T* object)
    {
        instances_.insert(key<T>(), std::shared_ptr<void>(object, [](void*) {}));
        created_.push_back(key<T>());
    }

    template <class T>
    bool has() const
    {
        return factories_.contains(key<T>()) || instances_.contains(key<T>());
    }

    template <class T>
    bool isMade() const
    {
        return instances_.contains(key<T>());
    }

    template <class T>
    T& get()
    {
        auto it = instances_.find(key<T>());
        if (it == instances_.end()) {
            auto f = factories_.find(key<T>());
            if (f == factories_.end())
                throw std::logic_error(std::string("Injector: no mapping for ") + typeid(T).name());
            auto made = f.value()();
            it = instances_.insert(key<T>(), made);
            created_.push_back(key<T>());
        }
        return *static_cast<T*>(it.value().get());
    }

private:
    template <class T>
    static std::type_index key()
    {
        return std::type_index(typeid(T));
    }

    QHash<std::type_index, std::function<std::shared_ptr<void>()>> factories_;
    QHash<std::type_index, std::shared_ptr<void>> instances_;
    std::vector<std::type_index> created_;
};

inline size_t qHash(const std::type_index& t, size_t seed = 0) noexcept { return qHash(quintptr(t.hash_code()), seed); }
