#pragma once

#include <algorithm>
#include <vector>

namespace BASECORE {

// Registry side of an observer interface: managers that accept observers derive from this.
// The order number decides the call order (lower first); its meaning beyond that is the caller's.
template <class TObserver>
class IObserverSubject
{
public:
    virtual bool AddObserver(TObserver* observer, int order) = 0;
    virtual bool RemoveObserver(TObserver* observer) = 0;

protected:
    ~IObserverSubject() = default;
};

// Ordered observer list for manager implementations. Notification walks a snapshot, so an
// observer may remove itself (or another) while being notified without invalidating the walk;
// a removed observer is skipped even if it is still in the snapshot.
template <class TObserver>
class CObserverList
{
public:
    bool Add(TObserver* observer, int order)
    {
        if (!observer || Contains(observer))
            return false;
        auto pos = std::upper_bound(m_entries.begin(), m_entries.end(), order,
                                    [](int o, const Entry& e) { return o < e.order; });
        m_entries.insert(pos, Entry{observer, order});
        return true;
    }

    bool Remove(TObserver* observer)
    {
        auto it = std::find_if(m_entries.begin(), m_entries.end(),
                               [observer](const Entry& e) { return e.observer == observer; });
        if (it == m_entries.end())
            return false;
        m_entries.erase(it);
        return true;
    }

    bool Contains(TObserver* observer) const
    {
        return std::any_of(m_entries.begin(), m_entries.end(),
                           [observer](const Entry& e) { return e.observer == observer; });
    }

    std::size_t Size() const { return m_entries.size(); }

    std::vector<TObserver*> Observers() const
    {
        std::vector<TObserver*> out;
        out.reserve(m_entries.size());
        for (const Entry& e : m_entries)
            out.push_back(e.observer);
        return out;
    }

    // Calls fn(observer) for each observer in order.
    template <class Fn>
    void ForEach(Fn fn) const
    {
        const std::vector<TObserver*> snapshot = Observers();
        for (TObserver* observer : snapshot) {
            if (Contains(observer))
                fn(observer);
        }
    }

private:
    struct Entry
    {
        TObserver* observer;
        int order;
    };
    std::vector<Entry> m_entries;
};

}  // namespace BASECORE
