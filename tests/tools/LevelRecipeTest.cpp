// placeholder while rewriting
#include <gtest/gtest.h>
