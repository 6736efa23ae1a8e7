// The product mark: the shield in its green box, the name and a small line.
import { ShieldCheck } from "lucide-react";

export function BrandBlock({ className, iconSize, tagline }: { className: string; iconSize: number; tagline: string }) {
  return (
    <div className={className}>
      <span>
        <ShieldCheck size={iconSize} />
      </span>
      <div>
        <b>Corvinalis</b>
        <small>{tagline}</small>
      </div>
    </div>
  );
}
