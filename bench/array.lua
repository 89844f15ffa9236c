local a = {}
local sum = 0
for round = 1, 10 do
  for i = 0, 99999 do a[i] = i end
  for i = 0, 99999 do sum = sum + a[i] end
end
