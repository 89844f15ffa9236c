a = [0] * 100000
total = 0
for round in range(10):
    for i in range(100000):
        a[i] = i
    for i in range(100000):
        total = total + a[i]
