#pragma once
// The coroutine library under one name: the web's standard library still
// keeps it in std::experimental, which its compiler accepts for C++20
// coroutines too.

#if __has_include(<coroutine>)
#include <coroutine>
namespace eng {
namespace coro = std;
}
#else
#include <experimental/coroutine>
namespace eng {
namespace coro = std::experimental;
}
#endif
