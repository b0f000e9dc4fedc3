/*
 * Bundles up to five delegates by value, so one request can be stored or captured as a unit. The
 * shorter constructors all delegate to the five-argument one and fill the gaps with empty
 * delegates.
 */
#pragma once
// The optional callbacks of one ad request. Callbacks not given stay empty.
#include "ads/ADResult.h"
#include "platform/engine/object/Delegate.h"

namespace KivGF {

using ADResultCallback = Engine::Delegate<void(const ADResult&)>;

class ADResultCallbacks {
public:
    ADResultCallbacks(ADResultCallback show, ADResultCallback fail, ADResultCallback close,
                      ADResultCallback click, ADResultCallback load)
        : _onShowCallback(std::move(show)),
          _onFailCallback(std::move(fail)),
          _onCloseCallback(std::move(close)),
          _onClickCallback(std::move(click)),
          _onLoadCallback(std::move(load)) {}
    // The parameters share one type, so a wrong order still compiles. This form takes fail second,
    // the three-argument form takes close second.
    ADResultCallbacks(ADResultCallback show, ADResultCallback fail, ADResultCallback close,
                      ADResultCallback click)
        : ADResultCallbacks(std::move(show), std::move(fail), std::move(close), std::move(click), {}) {}
    // With arguments a, b, c this gives show = a, close = b and click = c, while fail and load
    // stay empty.
    ADResultCallbacks(ADResultCallback show, ADResultCallback close, ADResultCallback click)
        : ADResultCallbacks(std::move(show), {}, std::move(close), std::move(click), {}) {}
    ADResultCallbacks(ADResultCallback close, ADResultCallback click)
        : ADResultCallbacks({}, {}, std::move(close), std::move(click), {}) {}
    // Explicit, so that a lone delegate does not silently turn into a whole set of callbacks.
    explicit ADResultCallbacks(ADResultCallback close)
        : ADResultCallbacks({}, {}, std::move(close), {}, {}) {}

    // The accessors hand out references into this object and may return an empty delegate, so test
    // one before calling it.
    const ADResultCallback& OnShowCallback() const { return _onShowCallback; }
    const ADResultCallback& OnFailCallback() const { return _onFailCallback; }
    const ADResultCallback& OnCloseCallback() const { return _onCloseCallback; }
    const ADResultCallback& OnClickCallback() const { return _onClickCallback; }
    const ADResultCallback& OnLoadCallback() const { return _onLoadCallback; }

private:
    ADResultCallback _onShowCallback;
    ADResultCallback _onFailCallback;
    ADResultCallback _onCloseCallback;
    ADResultCallback _onClickCallback;
    ADResultCallback _onLoadCallback;
};

}  // namespace KivGF
