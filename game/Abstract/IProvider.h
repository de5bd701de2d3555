#pragma once
// A source of one service: Get hands out the same service every time (or a new one
// where the provider says so, e.g. after a level reset).
#include <memory>

namespace Quorvel::Abstract {

template <class T>
class IProvider {
public:
    virtual ~IProvider() = default;
    virtual std::shared_ptr<T> Get() = 0;
};

}  // namespace Quorvel::Abstract
