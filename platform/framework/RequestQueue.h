#pragma once
// The waiting requests of a service that creates things asynchronously (entities, UI forms). A request
// is served in a later frame than the one it was asked in, higher priority first, then in the order
// asked, one at a time: serving one may ask for more (they wait for the next frame) or cancel one still
// waiting in the same round, which is then skipped.
//
// `R` has `int priority`, `int64_t frame` (the frame it was asked in) and `bool cancelled`.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace Framework {

template <class R>
class RequestQueue {
public:
    void Push(R request) { _waiting.push_back(std::move(request)); }

    // Serves, through `serve(const R&)`, every request asked in a frame before `frame`.
    template <class F>
    void ServeDue(int64_t frame, F&& serve) {
        std::vector<R> due;
        for (auto it = _waiting.begin(); it != _waiting.end();) {
            if (it->frame < frame) {
                due.push_back(std::move(*it));
                it = _waiting.erase(it);
            } else {
                ++it;
            }
        }
        std::stable_sort(due.begin(), due.end(),
                         [](const R& a, const R& b) { return a.priority > b.priority; });
        _serving = std::move(due);
        for (size_t i = 0; i < _serving.size(); ++i) {
            if (_serving[i].cancelled) continue;
            const R request = _serving[i];  // a copy: serving may cancel others and so touch the list
            _serving[i].cancelled = true;   // no longer loading
            serve(request);
        }
        _serving.clear();
    }

    // Takes out the first request, waiting or not yet served in this round, that `match` accepts.
    template <class P>
    bool Cancel(P&& match) {
        for (auto it = _waiting.begin(); it != _waiting.end(); ++it) {
            if (match(*it)) {
                _waiting.erase(it);
                return true;
            }
        }
        for (auto& r : _serving) {
            if (!r.cancelled && match(r)) {
                r.cancelled = true;
                return true;
            }
        }
        return false;
    }
    void CancelAll() {
        _waiting.clear();
        for (auto& r : _serving) r.cancelled = true;
    }

    // Whether a request that `match` accepts is still to be served.
    template <class P>
    bool Any(P&& match) const {
        for (auto& r : _waiting)
            if (match(r)) return true;
        for (auto& r : _serving)
            if (!r.cancelled && match(r)) return true;
        return false;
    }

private:
    std::vector<R> _waiting;
    std::vector<R> _serving;  // the round being served
};

}  // namespace Framework
