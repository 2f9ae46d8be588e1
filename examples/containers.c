/* YCore's containers: a word count in a hash map, a queue that wraps, a bit set. */
#include <stdio.h>
#include <string.h>

#include <ycore/bit_set.h>
#include <ycore/hash_map.h>
#include <ycore/object.h>
#include <ycore/queue.h>

int main(void) {
  /* Words as 16-byte keys (zero-padded), counts as 32-bit values. */
  const char *text[] = {"the", "queue", "and", "the", "map", "and", "the", "bits"};
  YHashMap map;
  YHashMapInit(&map, NULL, sizeof(int32_t), NULL);
  for (size_t i = 0; i < sizeof text / sizeof text[0]; ++i) {
    char key[16] = {0};
    strncpy(key, text[i], sizeof key - 1);
    void *pCount = NULL;
    YHashMapGetPtr(&map, NULL, key, sizeof key, 0, NULL, &pCount);
    if (pCount != NULL) {
      ++*(int32_t *)pCount;
    } else {
      int32_t one = 1;
      YHashMapTryAdd(&map, NULL, key, sizeof key, NULL, &one, sizeof one, NULL);
    }
  }
  printf("word counts in the map's order:\n");
  void *position = NULL;
  for (;;) {
    char key[16];
    int32_t count = 0;
    YHashMapGetNext(&map, &position, NULL, key, sizeof key, NULL, &count, sizeof count);
    if (position == NULL) break;
    printf("  %-6s %d\n", key, (int)count);
  }
  YHashMapDispose(&map);

  /* A queue of capacity 4 whose head runs round the buffer. */
  YQueue queue;
  YQueueInitWithCapacity(&queue, sizeof(int32_t), NULL, 4);
  for (int32_t v = 1; v <= 10; ++v) {
    YQueueEnqueue(&queue, NULL, &v, sizeof v);
    if (queue.count == 3) {
      int32_t front = 0;
      YQueueDequeue(&queue, NULL, &front, sizeof front);
      printf("dequeued %d (head now in slot %d of %d)\n", (int)front, (int)queue.head,
             (int)queue.capacity);
    }
  }
  YQueueDispose(&queue);

  /* A bit set of the primes below 50. */
  HYObject hPrimes = NULL;
  YBitSetCreate(50, &hPrimes);
  for (int32_t n = 2; n < 50; ++n) YBitSetSetElement(hPrimes, n);
  for (int32_t n = 2; n < 50; ++n)
    for (int32_t m = 2 * n; m < 50; m += n) YBitSetClearElement(hPrimes, m);
  printf("primes below 50:");
  for (int32_t n = 0; n < 50; ++n) {
    uint32_t isSet = 0;
    YBitSetIsElementSet(hPrimes, n, &isSet);
    if (isSet) printf(" %d", (int)n);
  }
  printf("\n");
  YObjectUnref(hPrimes);
  return 0;
}
