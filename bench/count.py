n = 0
for i in range(1, 5000001):
    n = n + 1
