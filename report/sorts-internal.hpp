// What the sorts of the report share among their files: the heap sort every one of them runs,
// and the sort of a work file that is not held in memory.
#pragma once

#include <cstddef>

// The heap sort on items a(1..n). The item type supplies hold(k) (t = a(k)), move(i, j)
// (a(i) = a(j)), place(i) (a(i) = t), before(j, k) (a(j) strictly before a(k)) and heldBefore(j)
// (t strictly before a(j)).
template <typename Items> void heapSort(int n, Items &a) {
  if (n < 2)
    return;
  int l = n / 2 + 1;
  int r = n;
  for (;;) {
    if (l > 1) {
      --l;
      a.hold(l);
    } else {
      a.hold(r);
      a.move(r, 1);
      --r;
      if (r == 1) {
        a.place(1);
        return;
      }
    }
    int i = l;
    int j = 2 * l;
    while (j <= r) {
      if (j < r && a.before(j, j + 1))
        ++j;
      if (a.heldBefore(j)) {
        a.move(i, j);
        i = j;
        j = 2 * j;
      } else {
        j = r + 1;
      }
    }
    a.place(i);
  }
}

// DSORT of records 1..n (n >= 2) of a work file on disk, in bounded memory: the file is left as
// the heap sort over its records leaves it. The keys are those of PDATA, checked by the caller.
void sortOnDisk(int JUNIT, int IRECL, int n, int NARG);

// The memory of that sort: the bytes of keys sorted at once (one run), the runs merged at once,
// the bytes each of its tables holds before it moves to disk, and the pages of cache of a table
// on disk. Tests make them small.
struct DiskSortSizes {
  std::size_t run = std::size_t{128} << 10;
  int width = 16;
  std::size_t tables = std::size_t{512} << 10;
  std::size_t pages = 8;
};
DiskSortSizes &diskSortSizes();
