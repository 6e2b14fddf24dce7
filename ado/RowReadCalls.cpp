/*
 * Hands out one shared table of driver calls, built on first use.
 */
#include "ado/RowReadCalls.h"

namespace ado {

RowReadCalls& CurrentRowReadCalls() {
    static RowReadCalls calls{&::SQLFetch, &::SQLGetData, &::SQLGetInfoW};
    return calls;
}

}  // namespace ado
