// A handler reached from a base class's destructor calls a member of the
// derived class, whose part is already gone: what a control would do to a
// window being destroyed. The sanitizer build must stop right there, or the
// window tests could not catch that fault; CTest expects UBSan's report and
// never the line printed after the call.
#include <cstdio>
#include <functional>

struct Base {
    std::function<void()> on_going;
    virtual ~Base()
    {
        if (on_going) on_going();
    }
};

struct Window : Base {
    int handled = 0;
    void handle() { ++handled; }
};

int main()
{
    auto* window = new Window;
    window->on_going = [window] { window->handle(); };
    delete window;
    std::puts("ran on after the call");
    return 0;
}
